/*
 * Runs DBHelper against a real SQLite file in the test environment's data folder and checks what
 * it keeps of logins, accounts, search words and pushed messages. Tests write through DBHelper,
 * then read back through it or through a second plain connection that shows the values as they lie
 * in the file. File, keychain, clock and system version belong to one environment, so a store
 * opened later in the same test finds what an earlier one left. Lists are ordered by date in whole
 * seconds, so tests move the clock between writes whose order matters.
 */
#include "api/store/DBHelper.h"
#include "api/store/SqliteDatabase.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/KeychainStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OwnerOnly.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Fills just the fields the user table keeps from a login; the user name is not among them because
// loginWithUsername takes it separately.
std::shared_ptr<UserModel> storeUser(int uid, std::string auth, std::string token, int autologin = 1)
{
    auto user = std::make_shared<UserModel>();
    user->uid = uid;
    user->auth = Fnd::Str(std::move(auth));
    user->token = Fnd::Str(std::move(token));
    user->autologin = autologin;
    return user;
}

// A file that can't be opened reads as an empty string, so callers may pass side files that need
// not exist.
std::string storeReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks the result set to its end and keeps the row order, so a comparison with a list also checks
// the sorting.
std::vector<std::string> storeColumnTexts(DBResultSet rows, const char* column)
{
    std::vector<std::string> texts;
    while (rows.next())
        texts.push_back(rows.stringForColumn(column).utf8());
    return texts;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own environment.
// Within a test, all stores share that environment, and a loop that needs an empty store has to
// delete the file itself.
class DBHelperTest : public testing::Test {
protected:
    // Opening the file and creating the tables are separate steps in DBHelper. Tests that need the
    // state between them construct DBHelper directly.
    std::unique_ptr<DBHelper> openStore()
    {
        auto db = std::make_unique<DBHelper>(m_test.env());
        db->inittables();
        return db;
    }
    // Stored dates have a resolution of one second, so two writes without a step between them tie
    // in newest-first lists.
    void advance(double seconds) { m_test.env().get<Fnd::Clock>().advanceTimeOnly(seconds); }
    std::int64_t now() { return m_test.env().get<Fnd::Clock>().wallSeconds(); }
    void setSystemVersion(std::string version) { m_test.env().get<Fnd::DeviceProfile>().setSystemVersion(std::move(version)); }
    std::filesystem::path dbPath() const { return m_test.dataDir() / DBHelper::fileName; }

    // Reads the stored values as they lie in the file, past DBHelper.
    DBResultSet rawQuery(std::string_view sql)
    {
        // The connection closes when this returns, while callers go on reading the result, so a
        // DBResultSet has to own its rows. Sealed columns come back still sealed.
        SqliteDatabase raw;
        raw.open(dbPath(), 0);
        return raw.query(sql);
    }

    TestSupport::TestEnvironment m_test;
};

TEST_F(DBHelperTest, CreatesTheTablesOnceAndAQueryBeforeThemAnswersNoRows)
{
    // The constructor alone creates the file but no tables; the calls up to inittables must cope
    // with that state by answering empty or zero instead of failing.
    DBHelper db(m_test.env());
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    EXPECT_FALSE(db.istableexits("user"));
    EXPECT_TRUE(db.getAllSearchRecord().empty());
    EXPECT_EQ(db.getUserCount(), 0);
    db.insertAcc("amy"); // fails quietly without its table

    // The second call must leave existing tables alone, since every start of the client may run it
    // on a filled store.
    db.inittables();
    db.inittables();
    for (const char* table : { "user", "message", "acc", "searchRecord1", "searchTradeRecord" })
        EXPECT_TRUE(db.istableexits(table)) << table;
    // Pasted into a quoted SQL condition, this name would make the condition true for any row.
    // Answering false shows that it is compared as plain data.
    EXPECT_FALSE(db.istableexits("user' or '1'='1"));
    EXPECT_EQ(db.getAccCount(), 0);
    db.close();
    EXPECT_FALSE(db.isOpen());
}

TEST_F(DBHelperTest, RemembersALoginUnderANewNameForTheSameUid)
{
    auto db = openStore();
    db->loginWithUsername("amy", storeUser(501, "auth-1", "token-1"));
    advance(5);
    db->loginWithUsername("amy", storeUser(501, "auth-2", "token-2"));
    EXPECT_EQ(db->getUserCount(), 1);

    // The account was renamed on the server: the row of uid 501 takes the new name.
    advance(5);
    // The row is found by uid although the name is unknown, so a rename updates it in place.
    // Matching by name alone would leave a second row for the same account.
    db->loginWithUsername("amy_new", storeUser(501, "auth-3", "token-3"));
    DBResultSet rows = db->getUser();
    ASSERT_EQ(rows.count(), 1u);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.stringForColumn("username"), "amy_new");
    EXPECT_EQ(rows.intForColumn("uid"), 501);
    EXPECT_EQ(rows.stringForColumn("auth"), "auth-3");
    EXPECT_EQ(rows.stringForColumn("token"), "token-3");
    EXPECT_EQ(rows.intForColumn("autologin"), 1);
    EXPECT_EQ(rows.longForColumn("date"), now());

    advance(5);
    db->loginWithUsername("bob", storeUser(502, "auth-b", "token-b"));
    // bob logged in five seconds after the last write for amy_new, so he leads the newest-first
    // list.
    EXPECT_EQ(storeColumnTexts(db->getUser(), "username"), (std::vector<std::string> { "bob", "amy_new" }));
}

TEST_F(DBHelperTest, LogoutAndAWriteWithoutUserKeepTheRowAndItsUid)
{
    auto db = openStore();
    db->loginWithUsername("amy", storeUser(501, "auth-a", "token-a"));
    advance(10);
    db->loginWithUsername("bob", storeUser(502, "auth-b", "token-b"));
    advance(10);
    // Logging out clears credential, token and autologin but keeps name and uid. It also renews
    // the date, which is why amy and not the later login bob comes first in the check that
    // follows.
    db->logout("amy");

    DBResultSet one = db->getOneUser();
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.stringForColumn("username"), "amy");
    EXPECT_EQ(one.intForColumn("uid"), 501);
    EXPECT_EQ(one.intForColumn("autologin"), 0);
    EXPECT_EQ(one.stringForColumn("auth"), "");
    EXPECT_EQ(one.stringForColumn("token"), "");
    EXPECT_EQ(one.longForColumn("date"), now());

    advance(10);
    // Without a user model, a known name keeps its stored uid and loses its credentials, while an
    // unknown name gets a row with uid 0. So bob stays 502 and carol gets 0.
    db->loginWithUsername("bob", nullptr);
    db->loginWithUsername("carol", nullptr);
    DBResultSet rows = db->getUser();
    ASSERT_EQ(rows.count(), 3u);
    while (rows.next()) {
        EXPECT_EQ(rows.intForColumn("autologin"), 0);
        EXPECT_EQ(rows.stringForColumn("auth"), "") << "never \"(null)\"";
        EXPECT_EQ(rows.stringForColumn("token"), "");
        std::string name = rows.stringForColumn("username").utf8();
        int expectedUid = name == "amy" ? 501 : name == "bob" ? 502 : 0;
        EXPECT_EQ(rows.intForColumn("uid"), expectedUid) << name;
    }

    // Logging in again after a logout finds the same row.
    db->loginWithUsername("amy", storeUser(501, "auth-a2", "token-a2"));
    // Still amy, bob and carol: the new login reused amy's row.
    EXPECT_EQ(db->getUserCount(), 3);
}

TEST_F(DBHelperTest, CredentialAndTokenAreSealedInTheFileAndOpenOnRead)
{
    {
        auto db = openStore();
        db->loginWithUsername("amy", storeUser(501, "AUTH-PLAIN-7731", "TOKEN-PLAIN-4410"));
        // Empty credentials are stored as empty text rather than sealed, which the raw check below
        // relies on to tell this row apart.
        db->loginWithUsername("empty", storeUser(503, "", ""));
        // Reading opens the sealed values in memory. Doing it before the file is searched also
        // shows that a read leaves no plain text on disk.
        DBResultSet one = db->getOneUser();
        ASSERT_TRUE(one.next());
        db->close();
    }

    DBResultSet raw = rawQuery("select username,auth,token from user");
    while (raw.next()) {
        std::string auth = raw.stringForColumn("auth").utf8();
        std::string token = raw.stringForColumn("token").utf8();
        if (raw.stringForColumn("username") == "empty") {
            EXPECT_EQ(auth, "");
            EXPECT_EQ(token, "");
            continue;
        }
        EXPECT_TRUE(auth.starts_with("v1:")) << auth;
        EXPECT_TRUE(token.starts_with("v1:")) << token;
    }
    std::string bytes = storeReadFile(dbPath());
    // SQLite may hold recent pages in these side files, so searching the main file alone could
    // miss a plain credential.
    for (const char* suffix : { "-wal", "-journal" })
        bytes += storeReadFile(dbPath().string() + suffix);
    EXPECT_EQ(bytes.find("AUTH-PLAIN-7731"), std::string::npos);
    EXPECT_EQ(bytes.find("TOKEN-PLAIN-4410"), std::string::npos);
    // Guards the two searches above: had the wrong or an empty file been read, they would pass
    // without proving anything.
    EXPECT_NE(bytes.find("amy"), std::string::npos) << "the name is stored as it is";

    // A new DBHelper has to fetch the key from the keychain again, so this also shows that the key
    // outlives the object that first used it.
    DBHelper db(m_test.env());
    DBResultSet rows = db.getUser();
    std::vector<std::string> pairs;
    while (rows.next())
        pairs.push_back(rows.stringForColumn("auth").utf8() + "/" + rows.stringForColumn("token").utf8());
    // Both rows were written in the same second and their order is not fixed, so the pairs are
    // sorted before comparing. The empty user gives just "/".
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::string> { "/", "AUTH-PLAIN-7731/TOKEN-PLAIN-4410" }));
}

TEST_F(DBHelperTest, ACredentialThatDoesNotOpenCountsAsAbsentWithOneLogLine)
{
    // Two ways for a sealed value to become unreadable, run through the same checks: the key is
    // gone, or the stored text is broken.
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        { "key lost",
            [this] {
                m_test.env().get<Fnd::KeychainStore>().remove(DBHelper::keyService, DBHelper::keyAccount);
            } },
        { "value damaged",
            [this] {
                SqliteDatabase raw;
                raw.open(dbPath(), 0);
                // This breaks the token of every row but leaves auth intact. The checks still
                // expect auth to be empty, because one unreadable value discards the whole login
                // of that row.
                raw.execute("update user set token=?", { std::string("v1:AAAAbroken") });
            } },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case starts from an empty store; on the first pass there is nothing to remove,
        // which is no error.
        std::filesystem::remove(dbPath());
        {
            auto db = openStore();
            db->loginWithUsername("amy", storeUser(501, "auth-a", "token-a"));
            advance(1);
            db->loginWithUsername("bob", storeUser(502, "auth-b", "token-b"));
        }
        damage.apply();

        // Capturing starts after the damage is done, so the count covers only what opening and
        // reading the store log.
        TestSupport::LogCapture logs;
        DBHelper db(m_test.env());
        DBResultSet rows = db.getUser();
        ASSERT_EQ(rows.count(), 2u);
        while (rows.next()) {
            EXPECT_FALSE(rows.stringForColumn("username").isEmpty());
            EXPECT_NE(rows.intForColumn("uid"), 0);
            EXPECT_EQ(rows.stringForColumn("auth"), "");
            EXPECT_EQ(rows.stringForColumn("token"), "");
            // A row without a usable credential must not offer autologin, although it was stored
            // with autologin 1. Name and uid remain, so the user can still be picked from the
            // list.
            EXPECT_EQ(rows.intForColumn("autologin"), 0);
        }
        // Two rows with several unreadable values still produce a single line. The line itself
        // must not contain any part of a credential.
        EXPECT_EQ(logs.count("credential"), 1);
        for (const std::string& line : logs.lines())
            EXPECT_EQ(line.find("auth-"), std::string::npos) << line;
    }
}

TEST_F(DBHelperTest, SearchHistoriesKeepElevenNewestFirstFromVersionNine)
{
    // Wraps the calls for one history table, so both tables run through identical steps and can't
    // drift apart in behaviour.
    struct SearchTable {
        const char* name;
        std::function<void(DBHelper&, const std::string&)> insert;
        std::function<DBResultSet(DBHelper&)> all;
        std::function<int(DBHelper&)> count;
    };
    const SearchTable tables[] = {
        { "searchRecord1", [](DBHelper& db, const std::string& word) { db.insertSearchRecord(word); },
            [](DBHelper& db) { return db.getAllSearchRecord(); }, [](DBHelper& db) { return db.getSearchRecordCount(); } },
        { "searchTradeRecord", [](DBHelper& db, const std::string& word) { db.insertSearchTradeRecord(word, "g-" + word); },
            [](DBHelper& db) { return db.getAllSearchTradeRecord(); }, [](DBHelper& db) { return db.getSearchTradeRecordCount(); } },
    };
    struct Device {
        const char* version;
        int countAfterTwelve;
    };
    // 9.0 is the lowest version that trims, and 8.4 stands for the older ones that let the list
    // grow. Twelve different words thus leave 11 rows or 12.
    const Device devices[] = { { "15.0", 11 }, { "9.0", 11 }, { "8.4", 12 } };

    for (const SearchTable& table : tables) {
        for (const Device& device : devices) {
            SCOPED_TRACE(std::string(table.name) + " on " + device.version);
            std::filesystem::remove(dbPath());
            // Set before the store is opened, so DBHelper sees this version whether it asks at
            // opening or at each insert.
            setSystemVersion(device.version);
            auto db = openStore();
            for (int i = 1; i <= 11; ++i) {
                table.insert(*db, "w" + std::to_string(i));
                advance(1);
            }
            // An existing word moves to the top without trimming a full table.
            table.insert(*db, "w1");
            advance(1);
            EXPECT_EQ(table.count(*db), 11);
            // Repeating w1 renewed its date, which makes w2 the oldest word. The twelfth word
            // therefore pushes out w2, and the list runs w12, w1, w11 down to w3; on 8.4, w2 stays
            // at the end.
            table.insert(*db, "w12");

            std::vector<std::string> words = storeColumnTexts(table.all(*db), "name");
            EXPECT_EQ(table.count(*db), device.countAfterTwelve);
            ASSERT_GE(words.size(), 3u);
            EXPECT_EQ(words[0], "w12");
            EXPECT_EQ(words[1], "w1");
            EXPECT_EQ(words[2], "w11");
            bool oldestKept = std::find(words.begin(), words.end(), "w2") != words.end();
            EXPECT_EQ(oldestKept, device.countAfterTwelve == 12);
        }
    }
}

TEST_F(DBHelperTest, SearchRecordsUpdateDeleteAndKeepTheirGameId)
{
    auto db = openStore();
    db->insertSearchTradeRecord("sword", "10");
    db->insertSearchTradeRecord("shield", "11");
    advance(1);
    // The word is the key of a trade record: repeating "sword" replaces its game id 10 with 12 and
    // renews its date, so the count stays at two.
    db->insertSearchTradeRecord("sword", "12");
    DBResultSet trade = db->getAllSearchTradeRecord();
    ASSERT_TRUE(trade.next());
    EXPECT_EQ(trade.stringForColumn("name"), "sword");
    EXPECT_EQ(trade.stringForColumn("gameid"), "12");
    EXPECT_EQ(db->getSearchTradeRecordCount(), 2);
    db->deleteOneSearchTradeRecord("sword");
    EXPECT_EQ(storeColumnTexts(db->getAllSearchTradeRecord(), "name"), (std::vector<std::string> { "shield" }));

    // The apostrophe would end a quoted SQL string early, so insert and delete both have to treat
    // the word as a bound value.
    db->insertSearchRecord("it's");
    db->insertSearchRecord("plain");
    {
        TestSupport::LogCapture logs;
        db->deleteOneSearchRecord("it's");
        EXPECT_EQ(logs.count("name it's"), 1);
    }
    EXPECT_EQ(storeColumnTexts(db->getAllSearchRecord(), "name"), (std::vector<std::string> { "plain" }));
    db->deleteAllSearchRecord();
    EXPECT_EQ(db->getSearchRecordCount(), 0);
}

TEST_F(DBHelperTest, UserAndAccountListsKeepSixFromVersionNine)
{
    struct Device {
        const char* version;
        int countAfterSeven;
    };
    // 10.3.1 checks that versions compare by number: as text, "10.3.1" sorts before "9.0" and the
    // list would wrongly be left untrimmed.
    const Device devices[] = { { "15.0", 6 }, { "9.0", 6 }, { "10.3.1", 6 }, { "8.4", 7 } };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.version);
        std::filesystem::remove(dbPath());
        setSystemVersion(device.version);
        auto db = openStore();
        for (int i = 1; i <= 6; ++i) {
            std::string name = "user" + std::to_string(i);
            // Each name goes into both tables in the same second, so the two lists can later be
            // compared entry by entry.
            db->loginWithUsername(name, storeUser(100 + i, "a", "t"));
            db->insertAcc(name);
            advance(1);
        }
        // Saving a stored name only updates it, even with six rows.
        db->loginWithUsername("user3", storeUser(103, "a2", "t2"));
        // With its date renewed, user3 moves to second place once user7 arrives, and user1 remains
        // the oldest row.
        db->insertAcc("user3");
        advance(1);
        EXPECT_EQ(db->getUserCount(), 6);
        EXPECT_EQ(db->getAccCount(), 6);

        db->loginWithUsername("user7", storeUser(107, "a", "t"));
        db->insertAcc("user7");
        // The seventh name removes user1 from version 9 on, leaving six rows; on 8.4 all seven
        // stay.
        EXPECT_EQ(db->getUserCount(), device.countAfterSeven);
        EXPECT_EQ(db->getAccCount(), device.countAfterSeven);

        std::vector<std::string> users = storeColumnTexts(db->getUser(), "username");
        std::vector<std::string> accounts = storeColumnTexts(db->getAllAccount(), "account");
        ASSERT_GE(users.size(), 2u);
        EXPECT_EQ(users[0], "user7");
        EXPECT_EQ(users[1], "user3");
        EXPECT_EQ(accounts, users);
        bool oldestKept = std::find(users.begin(), users.end(), "user1") != users.end();
        EXPECT_EQ(oldestKept, device.countAfterSeven == 7);

        DBResultSet oneAcc = db->getOneAcc();
        ASSERT_TRUE(oneAcc.next());
        EXPECT_EQ(oneAcc.stringForColumn("account"), "user7");
        EXPECT_EQ(oneAcc.longForColumn("date"), now());
    }
}

TEST_F(DBHelperTest, PushedMessagesAreStoredVerbatimAndListedByType)
{
    auto db = openStore();
    auto message = MsgModel::make();
    message->mid = 900;
    message->uid = 0;
    message->message_type = 3;
    message->logtime = 1700000000;
    message->cancopy = 1;
    // The game id and the content carry SQL fragments, and the title carries quotes, format marks,
    // a backslash and non-ASCII text. If any of them were pasted into a statement or a format
    // string, rows would vanish or the text would come back changed.
    message->gameid = "42'; drop table message; --";
    message->msgtitle = "it's \"new\" %@ %d \\ 中文";
    message->msgcontent = "'); delete from user; --";
    message->jump = R"({"page_type":"3","param":{"id":"7"}})";
    // jump_title missing
    db->loginWithUsername("amy", storeUser(501, "a", "t"));
    // Storing the same message twice must leave one row, as the row count further down confirms.
    db->addmsgWithMid(message);
    db->addmsgWithMid(message);

    auto newer = MsgModel::make();
    newer->mid = 901;
    newer->message_type = 3;
    newer->logtime = 1700000500;
    db->addmsgWithMid(newer);
    auto other = MsgModel::make();
    other->mid = 902;
    other->message_type = 1;
    other->logtime = 1700000900;
    db->addmsgWithMid(other);
    // A null message is ignored, so a caller need not filter its list.
    db->addmsgWithMid(nullptr);
    auto otherUsers = MsgModel::make();
    otherUsers->mid = 903;
    otherUsers->uid = 77;
    otherUsers->message_type = 3;
    otherUsers->logtime = 1700000700;
    db->addmsgWithMid(otherUsers);
    // The same object is sent again under another uid. Its mid stays 903, so this shows that a
    // message is identified by mid and uid together.
    otherUsers->uid = 78;
    db->addmsgWithMid(otherUsers);

    // Had the message content run as SQL, the user row stored above would be gone.
    EXPECT_EQ(db->getUserCount(), 1);
    // uid 0 lists only rows without a user: 901 and 900, sorted by logtime with the newest first.
    // Message 902 is of another type, and 903 belongs to users 77 and 78.
    DBResultSet rows = db->getTypeMsg(3, 0);
    ASSERT_EQ(rows.count(), 2u) << "the same message twice is stored once; other users' rows are not listed";
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.intForColumn("mid"), 901);
    EXPECT_EQ(rows.stringForColumn("title"), "") << "a missing text is stored empty";
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.intForColumn("mid"), 900);
    EXPECT_EQ(rows.intForColumn("read"), 0);
    EXPECT_EQ(rows.intForColumn("logtime"), 1700000000);
    EXPECT_EQ(rows.intForColumn("cancopy"), 1);
    EXPECT_EQ(rows.stringForColumn("gameid"), "42'; drop table message; --");
    EXPECT_EQ(rows.stringForColumn("title"), "it's \"new\" %@ %d \\ 中文");
    EXPECT_EQ(rows.stringForColumn("content"), "'); delete from user; --");
    EXPECT_EQ(rows.stringForColumn("jump"), R"({"page_type":"3","param":{"id":"7"}})");
    EXPECT_EQ(rows.stringForColumn("jump_title"), "");
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(db->getTypeMsg(3, 77).count(), 3u) << "a user sees its own rows and those without a user";
    EXPECT_EQ(db->getTypeMsg(3, 78).count(), 3u) << "the same mid for another user is a row of its own";

    // User 77 reads kind 3: its own row and the rows without a user, never user 78's.
    db->changeTypeRead(3, 77);
    DBResultSet read = db->getTypeMsg(3, 77);
    while (read.next())
        EXPECT_EQ(read.intForColumn("read"), 1);
    // User 78 sees three rows, of which 901 and 900 are shared with user 77 and already read. That
    // leaves just its own copy of 903 unread.
    DBResultSet others = db->getTypeMsg(3, 78);
    int unreadOfOthers = 0;
    while (others.next())
        unreadOfOthers += others.intForColumn("read") == 0 ? 1 : 0;
    EXPECT_EQ(unreadOfOthers, 1) << "user 78's own row stays unread";
    DBResultSet untouched = db->getTypeMsg(1, 0);
    ASSERT_TRUE(untouched.next());
    EXPECT_EQ(untouched.intForColumn("read"), 0);

    // Of the two shared messages of type 3, the one with mid 900 drops out of the list and 901
    // stays.
    db->changeIsDelete(900);
    EXPECT_EQ(db->getTypeMsg(3, 0).count(), 1u);
}

// A message the user has read and the server sends again (a repeated or overlapping reply) is
// not stored again: it stays read, and the kind's unread count stays 0.
TEST_F(DBHelperTest, AMessageStoredAgainAfterItWasReadStaysRead)
{
    struct Case {
        const char* what;
        int uid;
        bool batch;
    };
    const Case cases[] {
        { "alone, for the user", 7, false },
        { "in a batch, for the user", 7, true },
        { "alone, for everybody", 0, false },
        { "in a batch, for everybody", 0, true },
    };
    // The store file is kept between the cases, so each needs its own mid. Earlier messages are
    // already read by then and add nothing to the unread count of the next case.
    int mid = 600;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto db = openStore();
        auto message = MsgModel::make();
        message->mid = ++mid;
        message->uid = item.uid;
        message->message_type = 2;
        message->msgtitle = "sent twice";
        // Sends the same message through the single or the batch call, since both have to treat a
        // repeat alike.
        auto store = [&] {
            if (item.batch)
                EXPECT_TRUE(db->addmsgsWithMid({ message }));
            else
                db->addmsgWithMid(message);
        };
        // Counts as user 7 sees it, which includes rows for everybody, so the same count serves
        // the cases with uid 7 and uid 0.
        auto unread = [&] {
            int count = 0;
            DBResultSet rows = db->getTypeMsg(2, 7);
            while (rows.next())
                count += rows.intForColumn("read") == 0 ? 1 : 0;
            return count;
        };
        store();
        EXPECT_EQ(unread(), 1);
        db->changeTypeRead(2, 7);
        ASSERT_EQ(unread(), 0);
        store();
        EXPECT_EQ(unread(), 0) << "read once, read for good";
        // Read past DBHelper to prove that the repeat left one row with its read mark, and not a
        // second row that the listing merely hides.
        DBResultSet rows = rawQuery("select read from message where mid=" + std::to_string(mid));
        ASSERT_EQ(rows.count(), 1u);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.intForColumn("read"), 1);
    }
}

// A store made before the message key: every message stays, a message stored twice keeps its
// first row (read when a copy was), and from then on the key holds a message id once per user.
TEST_F(DBHelperTest, AnOlderMessageStoreGetsItsKeyWithoutLosingMessages)
{
    {
        SqliteDatabase old;
        // Builds the table by hand without a unique key, which is what allows the repeated row
        // below to be stored at all.
        ASSERT_TRUE(old.open(dbPath(), 0));
        ASSERT_TRUE(old.execute("create table message(messageid integer primary key autoincrement,mid integer,uid integer,"
                                "message_type integer,read integer,logtime integer,cancopy integer,gameid varchar(10),"
                                "title varchar(50),content text,jump text,jump_title varchar(50))"));
        // mid 5 twice for user 7 (the copy read), once for user 8 and once for everybody.
        ASSERT_TRUE(old.execute("insert into message(mid,uid,message_type,read,logtime,title) values "
                                "(5,7,1,0,100,'first'),(5,8,1,0,100,'b'),(6,7,2,1,200,'c'),(5,7,1,1,300,'copy'),(5,0,1,0,100,'all')"));
    }
    // Opening the store merges repeats of the same mid and uid before the key is added; with both
    // rows still there, SQLite would refuse to create a unique index.
    auto db = openStore();
    EXPECT_EQ(storeColumnTexts(rawQuery("select title from message order by messageid"), "title"),
        (std::vector<std::string> { "first", "b", "c", "all" }));
    // The first row was stored unread and its copy read. The surviving row takes over the read
    // mark, so a message the user has seen doesn't become new again.
    DBResultSet kept = rawQuery("select read from message where title='first'");
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.intForColumn("read"), 1);

    // This pair of mid and uid is already stored, so the call adds nothing. The final count of
    // five is the four surviving rows plus the one inserted for uid 9.
    auto again = MsgModel::make();
    again->mid = 6;
    again->uid = 7;
    again->message_type = 2;
    db->addmsgWithMid(again);
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(dbPath(), 0));
    EXPECT_FALSE(raw.execute("insert into message(mid,uid) values (6,7)")) << "the key refuses a second row";
    EXPECT_TRUE(raw.execute("insert into message(mid,uid) values (6,9)"));
    EXPECT_EQ(rawQuery("select * from message").count(), 5u);
}

// A batch is stored in one transaction: when one message cannot be stored, none is.
TEST_F(DBHelperTest, MessagesOfABatchAreStoredAllOrNone)
{
    auto db = openStore();
    auto message = [](int mid, int uid) {
        auto made = MsgModel::make();
        made->mid = mid;
        made->uid = uid;
        made->message_type = 1;
        return made;
    };
    // The null entry and the repeated message are skipped without failing the batch. Three rows
    // remain: mids 1 and 2 for user 7, and mid 1 for everybody, which user 7 also sees.
    EXPECT_TRUE(db->addmsgsWithMid({ message(1, 7), message(2, 7), nullptr, message(1, 7), message(1, 0) }));
    EXPECT_EQ(db->getTypeMsg(1, 7).count(), 3u);

    {
        SqliteDatabase raw;
        ASSERT_TRUE(raw.open(dbPath(), 0));
        // The trigger makes one chosen message fail inside the database. In the batch below it
        // stands in the middle, so message 10 has already been inserted and must be rolled back
        // with it.
        ASSERT_TRUE(raw.execute("create trigger refuse before insert on message when new.mid=13 begin select raise(abort,'refused'); end"));
    }
    TestSupport::LogCapture log;
    EXPECT_FALSE(db->addmsgsWithMid({ message(10, 7), message(13, 7), message(14, 7) }));
    EXPECT_EQ(db->getTypeMsg(1, 7).count(), 3u) << "nothing of the refused batch stays";
}

// The data folder and everything the client writes into it are its owner's alone, whatever
// the umask the client was started with.
TEST(ClientDataFolder, IsOwnerOnlyWithEveryFileInIt)
{
    // With umask 022, newly created files are normally readable by everybody, so owner-only modes
    // must come from the client itself. The umask belongs to the whole process, hence the old
    // value is put back at the end.
    mode_t previous = ::umask(022);
    {
        TestSupport::TestEnvironment test;
        auto& env = test.env();
        // From here on each component that writes to the data folder is made to leave something
        // there, so that the permission check has real files to look at.
        DBHelper db(env);
        db.inittables();
        db.insertSearchRecord("dragon");
        env.get<Fnd::UserDefaults>().setString("remembered", Fnd::Str("amy"));
        // Makes the setting reach the disk now, so its file exists when the folder is checked.
        env.get<Fnd::UserDefaults>().synchronize();
        env.get<Fnd::KeychainStore>().keyFor("store", "user");
        env.get<Fnd::DeviceProfile>().advertisingIdentifier();
        env.get<UI::ImageLoader>().store("https://img.zentho.test/a.png", "bytes");
        ASSERT_TRUE(Fnd::Log::openFile((test.dataDir() / "zentho.log").string()));
        Fnd::Log::closeFile();

        // The lower bound keeps the test from passing on a folder that is empty or almost empty.
        EXPECT_GE(TestSupport::expectOwnerOnly(test.dataDir()), 5);
    }
    ::umask(previous);
}

TEST_F(DBHelperTest, EverythingSurvivesARestart)
{
    {
        auto db = openStore();
        db->loginWithUsername("amy", storeUser(501, "auth-a", "token-a"));
        db->insertAcc("amy");
        db->insertSearchRecord("dragon");
        db->insertSearchTradeRecord("sword", "10");
        auto message = MsgModel::make();
        message->mid = 7;
        message->message_type = 3;
        db->addmsgWithMid(message);
        // Closes the database before the restart, so that everything below has to come from the
        // disk.
        db->close();
    }
    // Replaces the running environment while the data folder stays, as when the client is started
    // again. Credentials are readable afterwards only if the sealing key was kept too.
    m_test.restart();

    DBHelper db(m_test.env());
    db.inittables();
    DBResultSet user = db.getOneUser();
    ASSERT_TRUE(user.next());
    EXPECT_EQ(user.stringForColumn("username"), "amy");
    EXPECT_EQ(user.stringForColumn("auth"), "auth-a");
    EXPECT_EQ(user.stringForColumn("token"), "token-a");
    EXPECT_EQ(user.intForColumn("autologin"), 1);
    EXPECT_EQ(storeColumnTexts(db.getAllAccount(), "account"), (std::vector<std::string> { "amy" }));
    EXPECT_EQ(storeColumnTexts(db.getAllSearchRecord(), "name"), (std::vector<std::string> { "dragon" }));
    EXPECT_EQ(storeColumnTexts(db.getAllSearchTradeRecord(), "gameid"), (std::vector<std::string> { "10" }));
    EXPECT_EQ(db.getTypeMsg(3, 0).count(), 1u);
}

TEST_F(DBHelperTest, AFileThatIsNotADatabaseIsMovedAsideForAFreshOne)
{
    // No store has been opened yet, so the folder may not exist, and writing the file would then
    // fail silently.
    std::filesystem::create_directories(m_test.dataDir());
    const std::string garbage(4096, 'Z');
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the store opens it. A run of 'Z' lacks the header every SQLite file starts with.
    std::ofstream(dbPath(), std::ios::binary) << garbage;

    TestSupport::LogCapture logs;
    auto db = openStore();
    EXPECT_GE(logs.count("not a readable database"), 1);
    std::filesystem::path aside = dbPath();
    // The clock's wall seconds are part of the new name, so files set aside in different seconds
    // don't overwrite one another.
    aside += ".corrupt-" + std::to_string(now());
    ASSERT_TRUE(std::filesystem::exists(aside));
    // The unreadable file is moved, not rewritten, so its content stays available byte for byte.
    EXPECT_EQ(storeReadFile(aside), garbage);

    db->loginWithUsername("amy", storeUser(501, "a", "t"));
    DBResultSet one = db->getOneUser();
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.stringForColumn("username"), "amy");
}

TEST_F(DBHelperTest, ADatabaseLockedByAnotherWriterIsKept)
{
    {
        auto db = openStore();
        db->loginWithUsername("amy", storeUser(501, "auth-a", "token-a"));
    }
    SqliteDatabase other;
    ASSERT_TRUE(other.open(dbPath(), 0));
    // Takes the write lock at once and holds it, so the store opened below meets a database that
    // another connection is using.
    ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.execute("update user set date=0"));

    // Reading must still work and show the last committed login; the date change above is not
    // committed and is rolled back later.
    DBHelper db(m_test.env());
    DBResultSet one = db.getOneUser();
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.stringForColumn("auth"), "auth-a");
    other.execute("ROLLBACK");
    // A busy database must not be taken for a damaged one. Moving it aside would cost the user all
    // stored logins and messages over a lock that soon ends.
    for (const auto& entry : std::filesystem::directory_iterator(m_test.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

}
