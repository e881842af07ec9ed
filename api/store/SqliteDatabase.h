#pragma once

#include "api/store/DBResultSet.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

struct sqlite3;

// A small owner of one SQLite connection. Values always travel as bound parameters ("?"),
// never inside the statement text. Failures are logged with the statement (which holds
// no values) and SQLite's message; a failed query answers no rows.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // How long a statement waits for another connection's lock before it fails.
    static constexpr int busyTimeoutMilliseconds = 5000;

    // Opens the file, creating it when missing, in WAL journal mode. A file that SQLite
    // refuses as not a database or corrupt is moved aside to "<name>.corrupt-<stamp>" (with
    // its journal files) and a fresh database takes its place; a locked file is waited for
    // and kept. False when nothing could be opened.
    bool open(const std::filesystem::path& path, std::int64_t asideStamp);
    void close();
    bool isOpen() const { return m_db; }

    // Runs one statement to its end; false on failure.
    bool execute(std::string_view sql, const std::vector<DBValue>& params = {});
    // Runs one statement once for each list of parameters, prepared once; false at the first
    // failure (the runs before it stay, unless a transaction around them is rolled back).
    bool executeEach(std::string_view sql, const std::vector<std::vector<DBValue>>& paramsOfEach);
    // Runs one statement and collects its rows; empty on failure.
    DBResultSet query(std::string_view sql, const std::vector<DBValue>& params = {});
    // The first column of the first row as an integer; 0 when there is none.
    std::int64_t queryInteger(std::string_view sql, const std::vector<DBValue>& params = {});

    // Runs `body` inside BEGIN IMMEDIATE .. COMMIT; the body returns false to roll back.
    // False when the transaction could not start, was rolled back or did not commit.
    bool transaction(const std::function<bool()>& body);

private:
    bool openHandle(const std::filesystem::path& path);
    // SQLITE_OK when the file reads as a database; the failing code otherwise.
    int probe();
    bool moveAside(const std::filesystem::path& path, std::int64_t stamp);

    sqlite3* m_db { nullptr };
    std::filesystem::path m_path;
};
