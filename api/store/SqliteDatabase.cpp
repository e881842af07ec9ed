/*
 * Runs SQL on one SQLite connection and reports failures through the log and plain results rather
 * than exceptions. open() probes the file, sets a damaged one aside and starts a fresh one.
 * Statements then go through sqlitePrepare() and sqliteStepAll(), which bind by position and copy
 * rows out, so a result outlives its statement. execute() and query() finalize their statement
 * after one run, while executeEach() keeps it for a whole list. transaction() wraps a body that
 * uses these same methods.
 */
#include "api/store/SqliteDatabase.h"

#include "platform/foundation/Log.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string sqliteDescribe(sqlite3* db, int code)
{
    // The connection's message is the more detailed one; without a connection only the general
    // text for the code is left.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return message + " (" + std::to_string(code) + ")";
}

bool sqliteIsBadFile(int code)
{
    // Extended codes carry the primary code in their low byte: 267, a form of SQLITE_CORRUPT,
    // gives 267 & 0xff = 11, which is SQLITE_CORRUPT itself.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool sqliteBindAll(sqlite3_stmt* statement, const std::vector<DBValue>& params)
{
    // SQLite numbers parameters from 1. Text is bound as SQLITE_TRANSIENT, so SQLite makes its own
    // copy.
    int index = 1;
    for (const DBValue& value : params) {
        int rc = SQLITE_OK;
        if (auto* integer = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(statement, index, *integer);
        else if (auto* real = std::get_if<double>(&value))
            rc = sqlite3_bind_double(statement, index, *real);
        else if (auto* text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK)
            return false;
        ++index;
    }
    return true;
}

DBValue sqliteColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The length comes from SQLite, not from a terminator, so text with a zero byte inside is
        // kept whole.
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // An empty blob comes back as a null pointer, hence the "" in its place.
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    default:
        return std::monostate {};
    }
}

// Prepares one statement; nullptr, logged, with the code in `rc` when it cannot.
sqlite3_stmt* sqlitePrepare(sqlite3* db, std::string_view sql, int& rc)
{
    if (!db) {
        Fnd::logWarning("SQLite: no open database for: " + std::string(sql));
        rc = SQLITE_MISUSE;
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK || !statement) {
        Fnd::logWarning("SQLite: " + sqliteDescribe(db, rc) + " preparing: " + std::string(sql));
        sqlite3_finalize(statement);
        // Text that holds no statement, such as a lone comment, prepares with SQLITE_OK and a null
        // statement; that must not reach the caller as success.
        rc = rc == SQLITE_OK ? SQLITE_ERROR : rc;
        return nullptr;
    }
    return statement;
}

// Binds the parameters of a prepared statement and runs it to its end; collects its rows into
// `rows` when given. Returns the final code; the statement is left to be reset or finalized.
int sqliteStepAll(sqlite3* db, sqlite3_stmt* statement, std::string_view sql, const std::vector<DBValue>& params,
    std::vector<DBRow>* rows)
{
    int rc = SQLITE_OK;
    if (!sqliteBindAll(statement, params)) {
        rc = sqlite3_extended_errcode(db);
        Fnd::logWarning("SQLite: " + sqliteDescribe(db, rc) + " binding: " + std::string(sql));
        return rc;
    }
    // Runs to the end even when nobody wants the rows, because the final code tells whether the
    // statement succeeded.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows)
            continue;
        int count = sqlite3_column_count(statement);
        std::vector<std::pair<std::string, DBValue>> columns;
        columns.reserve(static_cast<std::size_t>(count));
        for (int column = 0; column < count; ++column) {
            const char* name = sqlite3_column_name(statement, column);
            columns.emplace_back(name ? name : "", sqliteColumnValue(statement, column));
        }
        rows->emplace_back(std::move(columns));
    }
    if (rc != SQLITE_DONE) {
        rc = sqlite3_extended_errcode(db);
        Fnd::logWarning("SQLite: " + sqliteDescribe(db, rc) + " running: " + std::string(sql));
        // Rows read before the failure are dropped, so a failed query looks empty rather than
        // short.
        if (rows)
            rows->clear();
        return rc;
    }
    return SQLITE_OK;
}

// Runs one statement; collects its rows into `rows` when given. Returns the final code.
int sqliteRun(sqlite3* db, std::string_view sql, const std::vector<DBValue>& params, std::vector<DBRow>* rows)
{
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = sqlitePrepare(db, sql, rc);
    if (!statement)
        return rc;
    rc = sqliteStepAll(db, statement, sql, params, rows);
    sqlite3_finalize(statement);
    return rc;
}

}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

// open() applies its mode only to a file it creates; the fchmod brings an existing file to the
// same mode.
bool SqliteDatabase::openHandle(const std::filesystem::path& path)
{
    // Made owner-only before SQLite opens it; its journals take the same mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Fnd::logError("SQLite: cannot open " + path.string() + ": " + sqliteDescribe(db, rc));
        // SQLite usually hands out a connection even when opening fails, and it must be closed.
        // Its message is read first, in the line above.
        sqlite3_close_v2(db);
        return false;
    }
    // From here on results carry extended codes, so comparisons with a primary code need the low
    // byte.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
    m_db = db;
    return true;
}

int SqliteDatabase::probe()
{
    // Opening does not read the file's content; this first read shows whether it is a database.
    return sqliteRun(m_db, "select count(*) from sqlite_master", {}, nullptr);
}

bool SqliteDatabase::moveAside(const std::filesystem::path& path, std::int64_t stamp)
{
    std::error_code error;
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(stamp);
    // A rename would replace an existing file, so a free name is sought: with stamp 1700 first
    // ".corrupt-1700", then ".corrupt-1700-1", ".corrupt-1700-2".
    for (int attempt = 1; std::filesystem::exists(aside, error); ++attempt) {
        aside = path;
        aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(attempt);
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Fnd::logError("SQLite: cannot move " + path.string() + " aside: " + error.message());
        return false;
    }
    // The journal files belong to the damaged file, never to the fresh one.
    for (const char* suffix : { "-wal", "-shm", "-journal" }) {
        std::filesystem::path journal = path;
        journal += suffix;
        if (!std::filesystem::exists(journal, error))
            continue;
        std::filesystem::path journalAside = aside;
        journalAside += suffix;
        std::filesystem::rename(journal, journalAside, error);
        // A journal that cannot be moved is deleted, so that the fresh database does not find it
        // beside itself.
        if (error)
            std::filesystem::remove(journal, error);
    }
    Fnd::logWarning("SQLite: moved the unreadable database to " + aside.string() + "; starting a fresh one");
    return true;
}

bool SqliteDatabase::open(const std::filesystem::path& path, std::int64_t asideStamp)
{
    close();
    m_path = path;
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (!openHandle(path))
        return false;

    int rc = probe();
    // Only a damaged file or one that is no database is replaced. Any other failure, such as a
    // lock, leaves the data where it is.
    if (sqliteIsBadFile(rc)) {
        Fnd::logWarning("SQLite: " + path.filename().string() + " is not a readable database: " + sqliteDescribe(m_db, rc));
        // The connection has to let go of the file before it is renamed.
        close();
        if (!moveAside(path, asideStamp) || !openHandle(path))
            return false;
        rc = probe();
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        Fnd::logWarning("SQLite: " + path.filename().string() + " is locked by another connection; keeping it");

    DBResultSet mode = query("PRAGMA journal_mode=WAL");
    if (mode.next() && mode.stringForColumn("journal_mode") != "wal")
        Fnd::log("SQLite: WAL journal not available; using " + mode.stringForColumn("journal_mode").utf8());
    return true;
}

void SqliteDatabase::close()
{
    if (!m_db)
        return;
    // sqlite3_close refuses while statements are unfinished; sqlite3_close_v2 then lets the
    // connection go once the last of them is finalized.
    int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) {
        Fnd::log("SQLite: closing: " + sqliteDescribe(m_db, rc));
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
}

bool SqliteDatabase::execute(std::string_view sql, const std::vector<DBValue>& params)
{
    return sqliteRun(m_db, sql, params, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::executeEach(std::string_view sql, const std::vector<std::vector<DBValue>>& paramsOfEach)
{
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = sqlitePrepare(m_db, sql, rc);
    if (!statement)
        return false;
    for (const auto& params : paramsOfEach) {
        rc = sqliteStepAll(m_db, statement, sql, params, nullptr);
        // A statement must be reset before it can be bound again; clearing the bindings keeps one
        // entry's values out of the next.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        // Stops at the first failure. Entries already run stay in effect unless the caller's
        // transaction rolls them back.
        if (rc != SQLITE_OK)
            break;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

DBResultSet SqliteDatabase::query(std::string_view sql, const std::vector<DBValue>& params)
{
    std::vector<DBRow> rows;
    sqliteRun(m_db, sql, params, &rows);
    return DBResultSet(std::move(rows));
}

std::int64_t SqliteDatabase::queryInteger(std::string_view sql, const std::vector<DBValue>& params)
{
    DBResultSet result = query(sql, params);
    // No row, which is also what a failed query gives, reads as 0.
    if (result.empty() || result.rows().front().columns().empty())
        return 0;
    const DBRow& row = result.rows().front();
    return row.longForColumn(row.columns().front().first);
}

bool SqliteDatabase::transaction(const std::function<bool()>& body)
{
    // Takes the write lock at once, so the body cannot read first and then fail to get it.
    // Transactions do not nest: inside an open one this BEGIN fails and the body is not run.
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    if (!body()) {
        execute("ROLLBACK");
        return false;
    }
    if (!execute("COMMIT")) {
        // A COMMIT refused because the database is busy leaves the transaction open; without this
        // the next BEGIN would fail.
        execute("ROLLBACK");
        return false;
    }
    return true;
}
