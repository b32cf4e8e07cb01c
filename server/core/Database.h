#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::server {

/// One SQLite file. Every failure throws `engine::Error`.
class Database {
public:
    /// Texts are stored as the bytes they are.
    using Value = std::variant<int64_t, std::string>;

    struct Row {
        std::vector<Value> columns;

        int64_t integer(size_t column) const { return std::get<int64_t>(columns.at(column)); }
        const std::string& text(size_t column) const { return std::get<std::string>(columns.at(column)); }
    };

    /// An empty path keeps the database in memory.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement. It has to be a literal, so that values can only come in as parameters.
    template <size_t N>
    std::vector<Row> run(const char (&sql)[N], std::initializer_list<Value> parameters = {}) {
        return execute(sql, parameters);
    }

    bool inTransaction() const;

private:
    struct Close {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    std::vector<Row> execute(const char* sql, std::initializer_list<Value> parameters);
    sqlite3_stmt* prepared(const char* sql);
    void check(int status) const;

    std::string _name;
    std::unique_ptr<sqlite3, Close> _connection;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Close>, std::less<>> _statements;
};

} // namespace velmora::server
