#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sandbox {

// The sandbox's catalogue: one SQLite file per server instance, copied from a template.
// Statements take bound parameters only. Errors throw std::runtime_error.
class Database {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
    using Row = std::map<std::string, Value>;

    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a database file by running a script of SQL statements.
    static void createFromScript(const std::filesystem::path& file, std::string_view script);

    // Runs statements without parameters (schema, seeding).
    void execute(std::string_view script);
    // Runs one statement with `?` parameters and returns its rows.
    std::vector<Row> query(std::string_view sql, const std::vector<Value>& parameters = {});
    // Runs one statement with `?` parameters; returns the number of rows changed.
    int run(std::string_view sql, const std::vector<Value>& parameters = {});
    std::int64_t lastInsertId() const;
    // Runs `work` so that its writes land together or not at all: a throw undoes them and
    // goes on, a killed process leaves none of them. Nests.
    void inTransaction(const std::function<void()>& work);

    // A column of a row as text ("" for null, numbers in plain form).
    static std::string text(const Row& row, const std::string& column);
    // An integer column of a row; 0 when absent or not an integer.
    static std::int64_t integer(const Row& row, const std::string& column);

private:
    struct Handle;
    Handle* m_handle;
};

}
