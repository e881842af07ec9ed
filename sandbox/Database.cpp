/*
 * Wraps one SQLite connection, opened in the constructor and closed in the destructor. Scripts go
 * through execute, while single statements go through query, which binds the parameters, steps to
 * the end and copies the rows out, so results stay valid after the statement is gone. The method
 * run builds on query, and inTransaction brackets a callback with savepoints on the same
 * connection. SQLite failures become exceptions carrying its message.
 */
#include "sandbox/Database.h"

#include <sqlite3.h>
#include <stdexcept>

namespace Sandbox {

// Defined here so that the header needs no SQLite include.
struct Database::Handle {
    sqlite3* db { nullptr };
};

namespace {

[[noreturn]] void sandboxSqlFailure(sqlite3* db, std::string_view what)
{
    throw std::runtime_error("sandbox database: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}

Database::Database(const std::filesystem::path& file)
    : m_handle(new Handle)
{
    // SQLite can hand back a connection even when opening fails. Its message has to be copied
    // before closing, and both cleanups are done here because a throwing constructor gets no
    // destructor call.
    if (sqlite3_open_v2(file.c_str(), &m_handle->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = m_handle->db ? sqlite3_errmsg(m_handle->db) : "out of memory";
        sqlite3_close(m_handle->db);
        delete m_handle;
        throw std::runtime_error("sandbox database: cannot open " + file.string() + ": " + message);
    }
}

Database::~Database()
{
    sqlite3_close(m_handle->db);
    delete m_handle;
}

void Database::createFromScript(const std::filesystem::path& file, std::string_view script)
{
    // Starts from an empty file, so the script doesn't run into tables left from before; a file
    // that doesn't exist is no error.
    std::filesystem::remove(file);
    Database database(file);
    database.execute(script);
}

void Database::execute(std::string_view script)
{
    // sqlite3_exec needs a terminated string, which a string_view doesn't promise.
    std::string text(script);
    char* error = nullptr;
    if (sqlite3_exec(m_handle->db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sandbox database: " + message);
    }
}

// Fewer parameters than placeholders leave the rest NULL, while surplus ones fail to bind and
// throw. Only the first statement in `sql` is run.
std::vector<Database::Row> Database::query(std::string_view sql, const std::vector<Value>& parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle->db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        sandboxSqlFailure(m_handle->db, "prepare");
    // Releases the statement on each way out, including the throws below.
    struct Finalizer {
        sqlite3_stmt* statement;
        ~Finalizer() { sqlite3_finalize(statement); }
    } finalizer { statement };
    for (size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers its placeholders from 1.
        int index = static_cast<int>(i + 1);
        int status = std::visit(
            [&](auto& value) -> int {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    return sqlite3_bind_null(statement, index);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return sqlite3_bind_int64(statement, index, value);
                else if constexpr (std::is_same_v<T, double>)
                    return sqlite3_bind_double(statement, index, value);
                else
                    return sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            },
            parameters[i]);
        if (status != SQLITE_OK)
            sandboxSqlFailure(m_handle->db, "bind");
    }
    std::vector<Row> rows;
    while (true) {
        int status = sqlite3_step(statement);
        if (status == SQLITE_DONE)
            break;
        if (status != SQLITE_ROW)
            sandboxSqlFailure(m_handle->db, "step");
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Rows are keyed by column name, so of two columns with the same name the later one
            // wins; joins need aliases.
            std::string name = sqlite3_column_name(statement, column);
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                row[name] = static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
                break;
            case SQLITE_FLOAT:
                row[name] = sqlite3_column_double(statement, column);
                break;
            case SQLITE_NULL:
                row[name] = nullptr;
                break;
            default: {
                // Text and blobs both land here. The text call must come before the byte count, as
                // it may convert the value, and it can return null for an empty blob.
                auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row[name] = std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int Database::run(std::string_view sql, const std::vector<Value>& parameters)
{
    // The rows are dropped, but query has stepped the statement to its end, so the change count
    // read next is complete.
    query(sql, parameters);
    return sqlite3_changes(m_handle->db);
}

void Database::inTransaction(const std::function<void()>& work)
{
    // A savepoint outside any transaction begins one, inside one it nests.
    execute("SAVEPOINT work");
    try {
        work();
        execute("RELEASE work");
    } catch (...) {
        // Rolling back to a savepoint leaves it open, hence the release after it. With nested
        // calls the name refers to the innermost one, so outer work survives unless the exception
        // travels on through it. The raw call ignores its own errors, which keeps the original
        // exception.
        sqlite3_exec(m_handle->db, "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_handle->db); }

std::int64_t Database::integer(const Row& row, const std::string& column)
{
    auto found = row.find(column);
    if (found == row.end())
        return 0;
    // Nothing is converted: a REAL 3.0 or the text "3" gives 0.
    if (const auto* value = std::get_if<std::int64_t>(&found->second))
        return *value;
    return 0;
}

std::string Database::text(const Row& row, const std::string& column)
{
    auto found = row.find(column);
    if (found == row.end())
        return {};
    // Doubles come out with six decimals, so 1.5 becomes "1.500000", while the integer 7 becomes
    // "7".
    return std::visit(
        [](auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return {};
            else if constexpr (std::is_same_v<T, std::string>)
                return value;
            else
                return std::to_string(value);
        },
        found->second);
}

}
