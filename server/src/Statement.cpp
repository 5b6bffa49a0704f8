/*
 * Gathers parameters by index, hands the SQL and all of them to the database in one go at the
 * first Step(), then walks the rows held in memory. The column readers look at the row Step() last
 * moved to, so before the first Step() they find only NULL. Values arrive as text, or as nothing
 * for NULL, and are converted when read.
 */
#include "server/Statement.h"

#include <charconv>
#include <chrono>

#include "server/Database.h"
#include "server/ServerMetrics.h"
#include "server/ServiceError.h"

namespace orv::server {

Statement::Statement(Database& db, const char* sql) : db_(&db), sql_(sql) {}

Statement::Param& Statement::At(int index) {
    if (index < 1) throw ServiceError(ErrorKind::CloudStorage, "storage failure: parameter index");
    // Grows to the highest index bound so far: binding 3 first leaves 1 and 2 as empty Text
    // parameters, not as NULL.
    if (params_.size() < static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index));
    return params_[static_cast<size_t>(index) - 1];
}

Statement& Statement::Bind(int index, std::string_view text) {
    At(index) = {Param::Type::Text, std::string(text), 0};
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    At(index) = {Param::Type::Integer, {}, value};
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    At(index) = {Param::Type::Blob, std::string(bytes), 0};
    return *this;
}

bool Statement::Step() {
    if (!ran_) {
        const auto started = std::chrono::steady_clock::now();
        result_ = db_->Run(sql_, params_);
        ServerMetrics::AddStorageTime(std::chrono::steady_clock::now() - started);
        ran_ = true;
    }
    // With two rows next_ goes 0, 1, 2; the third call returns false and stays on the last row.
    if (next_ >= result_.rows.size()) return false;
    ++next_;
    return true;
}

void Statement::Run() {
    while (Step()) {
    }
}

const std::optional<std::string>& Statement::Column(int column) const {
    // Static, because callers get a reference that must outlive this call.
    static const std::optional<std::string> kNull;
    if (next_ == 0 || column < 0) return kNull;
    const auto& row = result_.rows[next_ - 1];
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : kNull;
}

std::string Statement::Text(int column) const { return Column(column).value_or(std::string()); }

int64_t Statement::Int(int column) const {
    const auto& text = Column(column);
    if (!text) return 0;
    int64_t value = 0;
    // Parsing stops at the first character that doesn't fit, so "12.5" gives 12; "abc" or a number
    // out of range leaves the 0.
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

bool Statement::IsNull(int column) const { return !Column(column).has_value(); }

int Statement::Changes() const { return static_cast<int>(result_.changes); }

}  // namespace orv::server
