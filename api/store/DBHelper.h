#pragma once

#include "api/store/DBResultSet.h"
#include "api/store/SqliteDatabase.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {
class Environment;
}
class MsgModel;
class UserModel;

// The client's local database "qjgame.db" in the data folder: remembered logins, typed login
// names, pushed messages and the game and trade search histories. Each use makes its own
// DBHelper (which opens the file), runs its statements, reads the result sets and closes it.
//
// Values are bound, never written into statement text. A missing text is stored as "".
// The columns auth and token of table user hold sealed values ("v1:..."), under a key kept
// in the keychain store; the user queries answer them opened. A value that does not open
// (key lost, damaged) reads as "" with autologin 0, so it never logs in by itself.
// Row limits (user and acc 6, the search tables 11) apply from OS version 9.0, only before
// an insert.
class DBHelper {
public:
    // Opens the file of the current environment / of `environment`.
    DBHelper();
    explicit DBHelper(Fnd::Environment& environment);
    ~DBHelper();
    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;

    static constexpr const char* fileName = "qjgame.db";
    static constexpr int userLimit = 6;
    static constexpr int accLimit = 6;
    static constexpr int searchLimit = 11;
    // Where the key that seals auth and token lives in the keychain store.
    static constexpr const char* keyService = "qjgame.db";
    static constexpr const char* keyAccount = "credential-key";

    bool isOpen() const { return m_database.isOpen(); }

    // Creates each missing table: user, message, acc, searchRecord1, searchTradeRecord, and the
    // message table's unique key on (mid, uid); where a store made before the key holds a
    // message twice, the first row stays.
    void inittables();
    bool istableexits(std::string_view tableName);

    // Remembers a login under `username`: updates the row of that name, or inserts one
    // (after trimming the oldest). When the insert would collide with another row of the
    // same uid > 0, that row takes the new name instead. Without a user, the row gets
    // autologin 0, empty auth and token, and keeps its uid.
    void loginWithUsername(const Fnd::Str& username, const std::shared_ptr<UserModel>& user);
    // Keeps the row and its uid; autologin 0, auth and token emptied, date now.
    void logout(const Fnd::Str& username);
    DBResultSet getUser();
    DBResultSet getOneUser();
    int getUserCount();
    void deleteEarlyUser();

    DBResultSet getAllAccount();
    int getAccCount();
    void insertAcc(const Fnd::Str& account);
    void deleteEarlyAcc();
    DBResultSet getOneAcc();

    // Stores a message as unread, unless a row of the same mid and uid is already stored.
    void addmsgWithMid(const std::shared_ptr<MsgModel>& message);
    // Stores each message as addmsgWithMid does, in one transaction; false when it did not
    // commit (then none is stored).
    bool addmsgsWithMid(const std::vector<std::shared_ptr<MsgModel>>& messages);
    // The messages of a kind that `uid` may see: its own and those stored without a user
    // (uid 0), newest first. Pass 0 when nobody is logged in.
    DBResultSet getTypeMsg(int messageType, int uid);
    // Marks read exactly the rows getTypeMsg gives for the kind and user.
    void changeTypeRead(int messageType, int uid);
    void changeIsDelete(int mid);

    DBResultSet getAllSearchRecord();
    int getSearchRecordCount();
    void insertSearchRecord(const Fnd::Str& name);
    void deleteEarlySearchRecord();
    void deleteOneSearchRecord(const Fnd::Str& name);
    void deleteAllSearchRecord();

    DBResultSet getAllSearchTradeRecord();
    int getSearchTradeRecordCount();
    void insertSearchTradeRecord(const Fnd::Str& name, const Fnd::Str& gameid);
    void deleteEarlySearchTradeRecord();
    void deleteOneSearchTradeRecord(const Fnd::Str& name);

    void close();

private:
    std::int64_t now() const;
    // True when the row limits apply (OS version 9.0 or later).
    bool limitsApply() const;
    // Whether the message table has its unique key on (mid, uid).
    bool hasMessageKey();
    const std::string* credentialKey();
    std::string seal(const Fnd::Str& value);
    DBResultSet openedUsers(DBResultSet rows);

    Fnd::Environment& m_environment;
    SqliteDatabase m_database;
    std::optional<std::string> m_key;
    bool m_keyLooked { false };
};
