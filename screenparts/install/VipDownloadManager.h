#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>
#include <vector>

// The queue of member downloads under way, kept in the user defaults under
// "SupremeVipDownloadGameId" as one "|"-joined text (oldest first, each id once; the key is
// absent when the queue is empty; a stored "(null)" or a value that is not a non-empty text
// reads as empty). Every operation reads and writes the defaults at once. It also owns a
// 5-second polling timer that nothing starts in this client. One per Environment.
class VipDownloadManager {
public:
    explicit VipDownloadManager(Fnd::Environment&);
    ~VipDownloadManager();
    VipDownloadManager(const VipDownloadManager&) = delete;
    VipDownloadManager& operator=(const VipDownloadManager&) = delete;

    static constexpr const char* defaultsKey = "SupremeVipDownloadGameId";
    // The keychain item polling reads the UDID from (nothing writes it).
    static constexpr const char* pollUdidItemKey = "udid_key";

    static VipDownloadManager& getInstance();

    // Appends a non-empty id other than "(null)" once.
    void saveGameId(const Fnd::Str& gameid);
    // Removes the first equal id; the key goes when the queue becomes empty.
    void removeGameId(const Fnd::Str& gameid);
    // The oldest queued id, or "" when the queue is empty.
    std::string getGameId() const;
    std::vector<std::string> gameIds() const;

    // Starts the repeating 5-second poll once.
    void start();
    bool isStarted() const { return managerTimer != nullptr; }
    // One polling step: the oldest id, if any, is asked for.
    void manager();
    // One request for the id with the UDID of "udid_key"; on "ok" the id leaves the queue and a
    // hidden web view on the visible screen loads the install link.
    void downloadGame(const std::string& gameid);

    std::vector<std::string> gameIdArray;
    std::shared_ptr<Fnd::Timer> managerTimer;
};
