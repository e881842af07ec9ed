/*
 * Keeps the client's local records in SQLite tables and seals, orders and trims them on the way.
 * The constructor opens the file, but a new file has no tables until inittables() has run. The
 * methods that remember a name share one shape: look it up inside a transaction, refresh the row
 * if it is there, otherwise trim the oldest row of a full table and insert. Credentials pass
 * through seal() going in and openedUsers() coming out, both with the key that credentialKey()
 * caches. Messages are not trimmed; they are kept single by mid and uid.
 */
#include "api/store/DBHelper.h"

#include "api/request/CredentialCipher.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/KeychainStore.h"
#include "platform/foundation/Log.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

// An integer primary key is SQLite's rowid itself, so ordering user by rowid means ordering by
// uid, and no two rows can hold the same uid. username has no unique constraint;
// loginWithUsername() looks the name up before it inserts.
constexpr std::string_view kDBCreateUser = "create table user(uid integer primary key,username varchar(20),auth varchar(40),token varchar(50),autologin integer,date integer)";
constexpr std::string_view kDBCreateMessage = "create table message(messageid integer primary key autoincrement,mid integer,uid integer,message_type integer,read integer,logtime integer,cancopy integer,gameid varchar(10),title varchar(50),content text,jump text,jump_title varchar(50))";
// What identifies a message: its id and its user. The insert's "not exists" looks it up.
constexpr std::string_view kDBCreateMessageKey = "create unique index message_mid_uid on message(mid,uid)";
constexpr std::string_view kDBCreateAcc = "create table acc(account varchar(20) primary key,date integer)";
constexpr std::string_view kDBCreateSearchRecord = "create table searchRecord1(mid integer primary key autoincrement,dateTime integer,name varchar(50))";
constexpr std::string_view kDBCreateSearchTradeRecord = "create table searchTradeRecord(mid integer primary key autoincrement,date integer,name varchar(50),gameid varchar(10))";

// The delete-oldest statements remove the single row with the smallest date; among equal
// dates the row stored first goes.
constexpr std::string_view kDBDeleteEarlyUser = "delete from user where rowid in (select rowid from user order by date,rowid limit 1)";
constexpr std::string_view kDBDeleteEarlyAcc = "delete from acc where rowid in (select rowid from acc order by date,rowid limit 1)";
constexpr std::string_view kDBDeleteEarlySearch = "delete from searchRecord1 where rowid in (select rowid from searchRecord1 order by dateTime,rowid limit 1)";
constexpr std::string_view kDBDeleteEarlyTrade = "delete from searchTradeRecord where rowid in (select rowid from searchTradeRecord order by date,rowid limit 1)";

std::string dbText(const Fnd::Str& text)
{
    return text.utf8();
}

}

DBHelper::DBHelper()
    : DBHelper(Fnd::Environment::current())
{
}

DBHelper::DBHelper(Fnd::Environment& environment)
    : m_environment(environment)
{
    // The time only serves to name a damaged file that must be moved aside. Whether the opening
    // worked is told by isOpen(); without an open database, queries answer empty sets.
    m_database.open(m_environment.dataDir() / fileName, now());
}

DBHelper::~DBHelper() = default;

void DBHelper::close()
{
    m_database.close();
}

std::int64_t DBHelper::now() const
{
    return m_environment.get<Fnd::Clock>().wallSeconds();
}

bool DBHelper::limitsApply() const
{
    // Compared as a number because as text "10.0" sorts before "9.0". from_chars stops at a second
    // dot, so "9.3.1" gives 9.3 and the limits apply; a text with no leading number leaves 0 and
    // they do not.
    std::string version = m_environment.get<Fnd::DeviceProfile>().systemVersion();
    double number = 0;
    std::from_chars(version.data(), version.data() + version.size(), number);
    return number >= 9.0;
}

// ---- Tables

bool DBHelper::istableexits(std::string_view tableName)
{
    DBResultSet result = m_database.query("select count(name) as countNum from sqlite_master where type='table' and name=?",
        { std::string(tableName) });
    // A failed query has no row and reads as a missing table.
    return result.next() && result.intForColumn("countNum") == 1;
}

void DBHelper::inittables()
{
    const std::pair<std::string_view, std::string_view> tables[] = {
        { "user", kDBCreateUser },
        { "message", kDBCreateMessage },
        { "acc", kDBCreateAcc },
        { "searchRecord1", kDBCreateSearchRecord },
        { "searchTradeRecord", kDBCreateSearchTradeRecord },
    };
    std::vector<std::string_view> missing;
    for (const auto& [name, statement] : tables) {
        if (!istableexits(name))
            missing.push_back(statement);
    }
    // Asked apart from the tables, since a store can have the message table and lack its index.
    // When nothing is missing, no write transaction is opened.
    const bool keyMissing = !hasMessageKey();
    if (missing.empty() && !keyMissing)
        return;
    // One transaction: a first start commits, and waits for the disk, once.
    auto create = [&] {
        // Tables come first: the index can only be made on a message table that exists.
        for (auto statement : missing)
            m_database.execute(statement);
        if (keyMissing) {
            // A store made before the key may hold a message twice: its first row stays, read
            // when any copy was.
            m_database.execute("update message set read=1 where messageid in "
                               "(select min(messageid) from message group by mid,uid having count(*)>1 and max(read)<>0)");
            // Must follow the update, which saves the read flag of the copies removed here, and
            // precede the index, which SQLite refuses to build over repeated pairs. With rows 4
            // (unread) and 9 (read) for mid 7 and uid 3, row 4 becomes read and row 9 goes.
            m_database.execute("delete from message where messageid not in (select min(messageid) from message group by mid,uid)");
            m_database.execute(kDBCreateMessageKey);
        }
        return true;
    };
    // create() answers true even when a statement fails, so false here means the transaction could
    // not begin or commit. The statements then run again outside it, each committing by itself.
    if (!m_database.transaction(create))
        create();
}

// ---- Sealed credentials

const std::string* DBHelper::credentialKey()
{
    if (!m_keyLooked) {
        // Set before the lookup so that a failure is remembered too: one DBHelper asks the
        // keychain store at most once.
        m_keyLooked = true;
        m_key = m_environment.get<Fnd::KeychainStore>().keyFor(keyService, keyAccount);
        if (!m_key)
            Fnd::logWarning("DBHelper: the credential key is not available");
    }
    return m_key ? &*m_key : nullptr;
}

std::string DBHelper::seal(const Fnd::Str& value)
{
    // An empty credential stays empty and needs no key; openedUsers() skips such columns in turn.
    if (value.isEmpty())
        return {};
    const std::string* key = credentialKey();
    std::optional<std::string> sealed = key ? CredentialCipher::seal(*key, value.utf8()) : std::nullopt;
    if (!sealed) {
        Fnd::logWarning("DBHelper: a credential could not be sealed; it is not remembered");
        // Stored as an absent credential; the plain value is not written in its place.
        return {};
    }
    return *sealed;
}

DBResultSet DBHelper::openedUsers(DBResultSet result)
{
    bool unreadable = false;
    // Changes the rows in memory only. The stored values stay, so a later DBHelper that does get
    // the key can still open them.
    for (DBRow& row : result.rows()) {
        bool rowReadable = true;
        for (const char* column : { "auth", "token" }) {
            Fnd::Str stored = row.stringForColumn(column);
            if (stored.isEmpty())
                continue;
            const std::string* key = credentialKey();
            std::optional<std::string> opened = key ? CredentialCipher::open(*key, stored.utf8()) : std::nullopt;
            if (opened) {
                row.setValue(column, std::move(*opened));
            } else {
                // One bad column spoils the row: if auth opened and token did not, the opened auth
                // is emptied again below, so the caller does not get half a login.
                rowReadable = false;
                break;
            }
        }
        if (!rowReadable) {
            unreadable = true;
            row.setValue("auth", std::string());
            row.setValue("token", std::string());
            row.setValue("autologin", std::int64_t { 0 });
        }
    }
    if (unreadable)
        Fnd::logWarning("DBHelper: a remembered login's credential could not be read; it counts as absent (no automatic login)");
    return result;
}

// ---- user

void DBHelper::loginWithUsername(const Fnd::Str& username, const std::shared_ptr<UserModel>& user)
{
    std::string name = dbText(username);
    std::int64_t date = now();
    // Sealed before the transaction begins, so the keychain lookup and the cipher work do not hold
    // the write lock.
    std::string auth = user ? seal(user->auth) : std::string();
    std::string token = user ? seal(user->token) : std::string();
    // Lookup and write share one transaction, so another connection cannot add the same name
    // between them.
    m_database.transaction([&] {
        bool found = !m_database.query("select * from user where username=?", { name }).empty();
        if (!user) {
            if (found) {
                m_database.execute("update user set auth=?,autologin=0,token=?,date=? where username=?;",
                    { auth, token, date, name });
                return true;
            }
            if (limitsApply() && getUserCount() >= userLimit)
                deleteEarlyUser();
            m_database.execute("insert into user(username,auth,autologin,token,date,uid) values(?,?,0,?,?,0);",
                { name, auth, token, date });
            return true;
        }

        std::int64_t autologin = user->autologin;
        std::int64_t uid = user->uid;
        if (found) {
            m_database.execute("update user set auth=?,autologin=?,token=?,date=?,uid=? where username=?;",
                { auth, autologin, token, date, uid, name });
            return true;
        }
        // The same account remembered under another name: that row takes the new name.
        if (uid > 0 && !m_database.query("select uid from user where uid=?", { uid }).empty()) {
            m_database.execute("update user set username=?,auth=?,autologin=?,token=?,date=? where uid=?;",
                { name, auth, autologin, token, date, uid });
            return true;
        }
        // Reached only after the branches that rewrite a row were passed over, so refreshing a
        // login drops no other row.
        if (limitsApply() && getUserCount() >= userLimit)
            deleteEarlyUser();
        m_database.execute("insert into user(username,auth,autologin,token,date,uid) values(?,?,?,?,?,?);",
            { name, auth, autologin, token, date, uid });
        return true;
    });
}

void DBHelper::logout(const Fnd::Str& username)
{
    // The fresh date puts this name first in getUser() and last in line for trimming.
    m_database.execute("update user set autologin=0,auth='',token='',date=? where username=?", { now(), dbText(username) });
}

DBResultSet DBHelper::getUser()
{
    return openedUsers(m_database.query("select * from user order by date desc,rowid desc"));
}

DBResultSet DBHelper::getOneUser()
{
    // The limit is in the statement, so the credentials of just one row are opened.
    return openedUsers(m_database.query("select * from user order by date desc,rowid desc limit 1"));
}

int DBHelper::getUserCount()
{
    return static_cast<int>(m_database.queryInteger("select count(*) from user"));
}

void DBHelper::deleteEarlyUser()
{
    m_database.execute(kDBDeleteEarlyUser);
}

// ---- acc

DBResultSet DBHelper::getAllAccount()
{
    return m_database.query("select * from acc order by date desc,rowid desc");
}

int DBHelper::getAccCount()
{
    return static_cast<int>(m_database.queryInteger("select count(*) from acc"));
}

void DBHelper::insertAcc(const Fnd::Str& account)
{
    std::string name = dbText(account);
    std::int64_t date = now();
    m_database.transaction([&] {
        if (!m_database.query("select * from acc where account=?", { name }).empty()) {
            // The account is set to itself; what changes is the date, which moves it to the top of
            // the list.
            m_database.execute("update acc set account=?,date=? where account=?;", { name, date, name });
            return true;
        }
        // Makes room for one row: at 6 the oldest goes and the insert brings the table back to 6.
        // A table already holding 8 goes to 7 and back to 8, as one row goes per insert.
        if (limitsApply() && getAccCount() >= accLimit)
            deleteEarlyAcc();
        m_database.execute("insert into acc(account,date) values(?,?);", { name, date });
        return true;
    });
}

void DBHelper::deleteEarlyAcc()
{
    m_database.execute(kDBDeleteEarlyAcc);
}

DBResultSet DBHelper::getOneAcc()
{
    return m_database.query("select * from acc order by date desc,rowid desc limit 1");
}

// ---- message

namespace {

// read is the literal 0, so eleven columns take ten values; two more placeholders repeat mid and
// uid for the lookup.
constexpr std::string_view kDBInsertMessage = "insert into message(mid,uid,message_type,read,logtime,cancopy,gameid,title,content,jump,jump_title) "
                                              "select ?,?,?,0,?,?,?,?,?,?,? where not exists (select 1 from message where mid=? and uid=?)";
// The same where the message key exists: a message already stored is ignored by the key, with no
// copy of the select that the "not exists" form needs.
constexpr std::string_view kDBInsertKeyedMessage = "insert or ignore into message(mid,uid,message_type,read,logtime,cancopy,gameid,title,content,jump,jump_title) "
                                                   "values (?,?,?,0,?,?,?,?,?,?,?)";

// Binding goes by position, so this order must match the placeholders of both insert statements:
// ten values for the keyed form, twelve for the other. A new column has to be added in all three
// places.
std::vector<DBValue> dbMessageParams(const MsgModel& m, bool keyed)
{
    std::vector<DBValue> params { std::int64_t { m.mid }, std::int64_t { m.uid }, std::int64_t { m.message_type },
        std::int64_t { m.logtime }, std::int64_t { m.cancopy }, dbText(m.gameid), dbText(m.msgtitle), dbText(m.msgcontent),
        dbText(m.jump), dbText(m.jump_title) };
    if (!keyed) {
        params.emplace_back(std::int64_t { m.mid });
        params.emplace_back(std::int64_t { m.uid });
    }
    return params;
}

}

bool DBHelper::hasMessageKey()
{
    // A failed query also counts as no key; addmsgsWithMid() then takes the "not exists" form,
    // which works without the index.
    return m_database.queryInteger("select count(*) from sqlite_master where type='index' and name=?", { std::string("message_mid_uid") }) != 0;
}

void DBHelper::addmsgWithMid(const std::shared_ptr<MsgModel>& message)
{
    if (message)
        m_database.execute(kDBInsertMessage, dbMessageParams(*message, false));
}

bool DBHelper::addmsgsWithMid(const std::vector<std::shared_ptr<MsgModel>>& messages)
{
    return m_database.transaction([&] {
        // Asked inside the transaction, so no other connection can add or drop the index before
        // the inserts run.
        const bool keyed = hasMessageKey();
        std::vector<std::vector<DBValue>> params;
        params.reserve(messages.size());
        for (const auto& message : messages)
            if (message)
                params.push_back(dbMessageParams(*message, keyed));
        // This result decides between commit and rollback, so one failing insert undoes the whole
        // batch. A message already stored is no failure: its statement simply adds no row.
        return m_database.executeEach(keyed ? kDBInsertKeyedMessage : kDBInsertMessage, params);
    });
}

DBResultSet DBHelper::getTypeMsg(int messageType, int uid)
{
    // Among equal logtimes the message stored later comes first.
    return m_database.query("select * from message where message_type=? and (uid=? or uid=0) order by logtime desc,messageid desc",
        { std::int64_t { messageType }, std::int64_t { uid } });
}

void DBHelper::changeTypeRead(int messageType, int uid)
{
    // The condition has to stay the same as in getTypeMsg(), or messages shown to the user would
    // remain unread.
    m_database.execute("update message set read=1 where message_type=? and (uid=? or uid=0)",
        { std::int64_t { messageType }, std::int64_t { uid } });
}

void DBHelper::changeIsDelete(int mid)
{
    // Goes by mid alone, so the copies of other users go too. Nothing records the deletion: the
    // same message added again is stored again, as unread.
    m_database.execute("delete from message where mid=?", { std::int64_t { mid } });
}

// ---- searchRecord1

DBResultSet DBHelper::getAllSearchRecord()
{
    return m_database.query("select * from searchRecord1 order by dateTime desc,mid desc");
}

int DBHelper::getSearchRecordCount()
{
    return static_cast<int>(m_database.queryInteger("select count(*) from searchRecord1"));
}

void DBHelper::insertSearchRecord(const Fnd::Str& name)
{
    std::string word = dbText(name);
    std::int64_t date = now();
    m_database.transaction([&] {
        if (!m_database.query("select * from searchRecord1 where name=?", { word }).empty()) {
            // A repeated word keeps its row and mid and only gets the new time.
            m_database.execute("update searchRecord1 set name=?,dateTime=? where name=?;", { word, date, word });
            return true;
        }
        // Counted inside the transaction; 11 words stay 11 after the insert.
        if (limitsApply() && getSearchRecordCount() >= searchLimit)
            deleteEarlySearchRecord();
        m_database.execute("insert into searchRecord1(name,dateTime) values(?,?);", { word, date });
        return true;
    });
}

void DBHelper::deleteEarlySearchRecord()
{
    m_database.execute(kDBDeleteEarlySearch);
}

void DBHelper::deleteOneSearchRecord(const Fnd::Str& name)
{
    Fnd::log("name " + name.described());
    m_database.execute("delete from searchRecord1 where name=?", { dbText(name) });
}

void DBHelper::deleteAllSearchRecord()
{
    // The autoincrement counter is not reset, so later rows go on with higher mids.
    m_database.execute("delete from searchRecord1");
}

// ---- searchTradeRecord

DBResultSet DBHelper::getAllSearchTradeRecord()
{
    return m_database.query("select * from searchTradeRecord order by date desc,mid desc");
}

int DBHelper::getSearchTradeRecordCount()
{
    return static_cast<int>(m_database.queryInteger("select count(*) from searchTradeRecord"));
}

void DBHelper::insertSearchTradeRecord(const Fnd::Str& name, const Fnd::Str& gameid)
{
    std::string word = dbText(name);
    std::string game = dbText(gameid);
    std::int64_t date = now();
    m_database.transaction([&] {
        // Only the name is compared. The same name searched under another game does not add a row;
        // it replaces the gameid of the first.
        if (!m_database.query("select * from searchTradeRecord where name=?", { word }).empty()) {
            m_database.execute("update searchTradeRecord set name=?,date=?,gameid=? where name=?;", { word, date, game, word });
            return true;
        }
        if (limitsApply() && getSearchTradeRecordCount() >= searchLimit)
            deleteEarlySearchTradeRecord();
        m_database.execute("insert into searchTradeRecord(name,date,gameid) values(?,?,?);", { word, date, game });
        return true;
    });
}

void DBHelper::deleteEarlySearchTradeRecord()
{
    m_database.execute(kDBDeleteEarlyTrade);
}

void DBHelper::deleteOneSearchTradeRecord(const Fnd::Str& name)
{
    // The name alone is enough here, since the insert keeps one row per name whatever the game.
    m_database.execute("delete from searchTradeRecord where name=?", { dbText(name) });
}
