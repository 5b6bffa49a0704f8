/*
 * Runs SQL over one libpqxx connection and reports its failures as ServiceError. Begin leaves a
 * transaction in the session; Run and Execute join it, or run on their own when there is none,
 * until Commit or Rollback takes it out. Work on the connection goes through Guarded, which
 * remembers a lost connection. That mark is not cleared, so an object that is no longer Usable has
 * to be replaced.
 */
#include "server/PostgresDatabase.h"

#include <pqxx/pqxx>

#include "platform/log/Log.h"
#include "server/ServiceError.h"

namespace orv::server {

using platform::Log;

namespace {

constexpr char kHex[] = "0123456789abcdef";

// bytea's text input form.
std::string ByteaText(const std::string& bytes) {
    std::string text = "\\x";
    text.reserve(2 + bytes.size() * 2);
    for (const unsigned char c : bytes) {
        // The high half of the byte comes first: 0xAB gives indexes 10 and 11, so "ab". The
        // unsigned type keeps bytes above 127 from becoming negative indexes.
        text.push_back(kHex[c >> 4]);
        text.push_back(kHex[c & 15]);
    }
    return text;
}

[[noreturn]] void Fail(const std::string& message) {
    Log::Error("[GameService] PostgreSQL: " + message);
    throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
}

}  // namespace

// The transaction is declared after the connection and so is destroyed before it, as libpqxx
// requires.
struct PostgresDatabase::Session {
    explicit Session(const std::string& url) : connection(url) {}
    pqxx::connection connection;
    std::unique_ptr<pqxx::transaction_base> transaction;
};

// Runs the work and turns exceptions into Fail. The two specific types are caught before
// std::exception, their base. After an in-doubt commit nobody knows whether it took effect, so the
// connection is given up as well; an ordinary SQL error leaves it in use.
template <typename Work>
auto PostgresDatabase::Guarded(Work&& work) -> decltype(work()) {
    if (broken_) Fail("the connection is lost");
    try {
        return work();
    } catch (const pqxx::broken_connection& error) {
        broken_ = true;
        Fail(error.what());
    } catch (const pqxx::in_doubt_error& error) {
        broken_ = true;
        Fail(error.what());
    } catch (const std::exception& error) {
        // The session is still null when the constructor's own connection attempt fails.
        if (session_ && !session_->connection.is_open()) broken_ = true;
        Fail(error.what());
    }
}

PostgresDatabase::PostgresDatabase(const std::string& url) {
    Guarded([&] {
        session_ = std::make_unique<Session>(url);
        return 0;
    });
}

PostgresDatabase::~PostgresDatabase() = default;

std::string PostgresDatabase::Translate(const char* sql) {
    std::string text;
    // Only the sign changes and the number stays: "id = ?1" becomes "id = $1". A question mark
    // inside a quoted literal changes too, so statements must not contain one.
    for (const char* c = sql; *c != '\0'; ++c) text.push_back(*c == '?' ? '$' : *c);
    return text;
}

void PostgresDatabase::Execute(const std::string& sql) {
    Guarded([&] {
        if (session_->transaction) {
            session_->transaction->exec(sql);
        } else {
            pqxx::nontransaction work(session_->connection);
            work.exec(sql);
        }
        return 0;
    });
}

Statement::Rows PostgresDatabase::Run(const char* sql, const std::vector<Statement::Param>& params) {
    // libpq sends text up to its first NUL: refused rather than cut.
    for (const auto& param : params) {
        // Blobs are exempt because they travel as hex digits, where a zero byte is "00".
        if (param.type == Statement::Param::Type::Text && param.text.find('\0') != std::string::npos) {
            throw ServiceError(ErrorKind::Malformed, "text with a NUL character");
        }
    }
    return Guarded([&] {
        auto found = prepared_.find(std::string_view(sql));
        if (found == prepared_.end()) {
            // Names follow the map's size: s0, s1 and so on. Entries are not removed, so a name is
            // not given out twice.
            const std::string name = "s" + std::to_string(prepared_.size());
            session_->connection.prepare(name, Translate(sql));
            found = prepared_.emplace(sql, name).first;
        }
        std::vector<std::string> values;
        values.reserve(params.size());
        for (const auto& param : params) {
            switch (param.type) {
                case Statement::Param::Type::Text: values.push_back(param.text); break;
                case Statement::Param::Type::Integer: values.push_back(std::to_string(param.integer)); break;
                case Statement::Param::Type::Blob: values.push_back(ByteaText(param.text)); break;
            }
        }
        const auto run = [&](pqxx::transaction_base& work) {
            return work.exec_prepared(found->second, pqxx::prepare::make_dynamic_params(values));
        };
        pqxx::result result;
        if (session_->transaction) {
            result = run(*session_->transaction);
        } else {
            pqxx::nontransaction work(session_->connection);
            result = run(work);
        }
        Statement::Rows rows;
        rows.changes = static_cast<int64_t>(result.affected_rows());
        for (const auto& row : result) {
            auto& out = rows.rows.emplace_back();
            for (const auto& field : row) {
                if (field.is_null()) {
                    out.emplace_back();
                } else {
                    out.emplace_back(std::string(field.c_str(), field.size()));
                }
            }
        }
        return rows;
    });
}

void PostgresDatabase::Begin(bool write) {
    Guarded([&] {
        if (write) {
            session_->transaction = std::make_unique<pqxx::work>(session_->connection);
        } else {
            session_->transaction =
                std::make_unique<pqxx::transaction<pqxx::repeatable_read, pqxx::read_only>>(session_->connection);
        }
        return 0;
    });
}

void PostgresDatabase::Commit() {
    Guarded([&] {
        // Moved out first, so the session holds no transaction even when the commit throws.
        auto transaction = std::move(session_->transaction);
        if (transaction) transaction->commit();
        return 0;
    });
}

void PostgresDatabase::Rollback() noexcept {
    if (!session_) return;
    auto transaction = std::move(session_->transaction);
    if (!transaction) return;
    try {
        transaction->abort();
    } catch (const std::exception&) {
        // The error cannot leave a noexcept function, so it is kept as a mark that stops further
        // use of the connection.
        broken_ = true;
    }
}

bool PostgresDatabase::Usable() const { return !broken_ && session_ && session_->connection.is_open(); }

}  // namespace orv::server
