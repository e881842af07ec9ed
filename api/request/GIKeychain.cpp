/*
 * Keeps one JSON value per key in the platform keychain store. The calls build their query from
 * the key and take service and account from it, so writing, reading and deleting address the same
 * item. Both add functions end in giKeychainStore, which writes the value as JSON text.
 */
#include "api/request/GIKeychain.h"

#include "platform/foundation/KeychainStore.h"

namespace {

void giKeychainStore(const Fnd::Json& query, const Fnd::Json& data)
{
    auto& store = Fnd::KeychainStore::shared();
    const std::string& service = query["service"].text();
    const std::string& account = query["account"].text();
    // The old item is removed first so that the add does not meet an existing one with the same
    // service and account.
    store.remove(service, account);
    store.add(service, account, data.dump());
}

}

Fnd::Json GIKeychain::getKeychainQuery(std::string_view key)
{
    return Fnd::Json::object({
        { "class", "genp" },
        { "service", std::string(key) },
        { "account", std::string(key) },
        { "accessible", "afterFirstUnlock" },
    });
}

Fnd::Json GIKeychain::getKeychainDataForKey(std::string_view key)
{
    Fnd::Json query = getKeychainQuery(key);
    auto stored = Fnd::KeychainStore::shared().read(query["service"].text(), query["account"].text());
    if (!stored)
        return Fnd::Json::missing();
    // Fragments are allowed because the stored value may be a bare text or number, not just an
    // object or array.
    return Fnd::Json::parse(*stored, nullptr, Fnd::Json::Fragments::Allow);
}

void GIKeychain::addKeychainData(const Fnd::Json& data, std::string_view key)
{
    giKeychainStore(getKeychainQuery(key), data);
}

void GIKeychain::addShareKeyChainData(const Fnd::Json& data, std::string_view key)
{
    Fnd::Json query = getKeychainQuery(key);
    query.set("accessGroup", sharedAccessGroup);
    giKeychainStore(query, data);
}

void GIKeychain::deleteKeychainDataForKey(std::string_view key)
{
    Fnd::Json query = getKeychainQuery(key);
    Fnd::KeychainStore::shared().remove(query["service"].text(), query["account"].text());
}
