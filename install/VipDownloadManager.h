#pragma once

#include "platform/foundation/Str.h"

#include <string>
#include <vector>

// The queue of supreme-edition game downloads, kept in the user defaults under
// "SupremeVipDownloadGameId" as one "|"-joined text.
class VipDownloadManager {
public:
    static constexpr const char* defaultsKey = "SupremeVipDownloadGameId";

    static VipDownloadManager& getInstance();

    // Adds the id once.
    void saveGameId(const Fnd::Str& gameid);
    // Removes the first equal id; the key goes when the queue becomes empty.
    void removeGameId(const Fnd::Str& gameid);
    std::vector<std::string> gameIds() const;
};
