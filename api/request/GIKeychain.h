#pragma once

#include "platform/foundation/Json.h"

#include <string_view>

// Small generic-password items over the platform keychain store: service and account both
// equal the item's key, the data is the JSON text of one value. Errors are not reported: a
// failed read answers Missing, a failed write leaves the old state or no item. Main thread.
class GIKeychain {
public:
    GIKeychain() = delete;

    // The UDID handed back by the profile flow: {"udid": text}.
    static constexpr const char* udidItemKey = "pdpuQxxadc_cedp_cof";
    // The access group of the shared add.
    static constexpr const char* sharedAccessGroup = "zentho.client.shared";

    // {"class": "genp", "service": key, "account": key, "accessible": "afterFirstUnlock"}.
    static Fnd::Json getKeychainQuery(std::string_view key);
    // The stored value; Missing when there is none or it does not read back.
    static Fnd::Json getKeychainDataForKey(std::string_view key);
    // Replaces whatever item the key has with this value.
    static void addKeychainData(const Fnd::Json& data, std::string_view key);
    // The same with the shared access group in the query.
    static void addShareKeyChainData(const Fnd::Json& data, std::string_view key);
    static void deleteKeychainDataForKey(std::string_view key);
};
