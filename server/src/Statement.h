#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::server {

class Database;

// A statement in use: bind by 1-based index, Step() through the rows. It runs on its
// connection at the first Step() or Run().
class Statement {
public:
    struct Param {
        enum class Type { Text, Integer, Blob } type = Type::Text;
        std::string text;  // Text and Blob
        int64_t integer = 0;
    };
    struct Rows {
        std::vector<std::vector<std::optional<std::string>>> rows;  // each column's text; nothing for NULL
        int64_t changes = 0;                                        // rows a write changed
    };

    Statement(Database& db, const char* sql);

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& BindBlob(int index, std::string_view bytes);

    // True while a row is available; false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;
    // Rows changed by Run().
    int Changes() const;

private:
    Param& At(int index);
    const std::optional<std::string>& Column(int column) const;

    Database* db_;
    const char* sql_;
    std::vector<Param> params_;
    Rows result_;
    bool ran_ = false;
    size_t next_ = 0;  // 1 + the current row
};

}  // namespace orv::server
