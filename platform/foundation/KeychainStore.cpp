/*
 * Keeps secret byte strings under a service and account pair, in a map mirrored to one JSON file.
 * The constructor loads the file once; after that, reads come from the map alone. Each change is
 * made in the map first, then writeLocked rewrites the whole file, and a failed write undoes the
 * change so that memory does not run ahead of the disk. The public operations take m_mutex
 * themselves, so keyFor, which is built on read and add, runs without holding it.
 */
#include "platform/foundation/KeychainStore.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

#include <cerrno>
#include <cstdlib>
#include <sys/random.h>
#include <sys/stat.h>

namespace Fnd {

KeychainStore::KeychainStore(Environment& environment)
    : m_folder(environment.dataDir() / folderName)
{
    auto bytes = AtomicFile::read(path());
    // With nothing read, the store starts empty and no warning is logged.
    if (!bytes)
        return;
    auto parsed = Json::parse(*bytes);
    std::map<ItemKey, std::string> items;
    // Text that is not valid JSON parses to Missing, whose "items" look-up is Missing too, so this
    // one test also covers a failed parse.
    bool damaged = !parsed["items"].isArray();
    for (auto& item : parsed["items"].items()) {
        auto data = item["data"].isText() ? hexDecode(item["data"].text()) : std::nullopt;
        if (!item["service"].isText() || !item["account"].isText() || !data) {
            damaged = true;
            break;
        }
        // Entries gather in a local map, so a bad third entry discards the first two as well
        // instead of leaving m_items half loaded. A repeated service and account pair keeps its
        // last data.
        items[{ item["service"].text(), item["account"].text() }] = std::move(*data);
    }
    if (damaged) {
        logWarning("KeychainStore: " + path().string() + " is damaged, starting with an empty keychain");
        return;
    }
    m_items = std::move(items);
}

KeychainStore& KeychainStore::shared() { return Environment::current().get<KeychainStore>(); }

KeychainStore::Status KeychainStore::add(std::string_view service, std::string_view account, std::string_view data)
{
    std::lock_guard lock(m_mutex);
    ItemKey key { std::string(service), std::string(account) };
    if (m_items.contains(key))
        return Status::DuplicateItem;
    m_items.emplace(key, std::string(data));
    if (writeLocked())
        return Status::Success;
    m_items.erase(key);
    return Status::WriteFailed;
}

KeychainStore::Status KeychainStore::update(std::string_view service, std::string_view account, std::string_view data)
{
    std::lock_guard lock(m_mutex);
    auto found = m_items.find(ItemKey { std::string(service), std::string(account) });
    if (found == m_items.end())
        return Status::ItemNotFound;
    auto previous = std::exchange(found->second, std::string(data));
    if (writeLocked())
        return Status::Success;
    found->second = std::move(previous);
    return Status::WriteFailed;
}

std::optional<std::string> KeychainStore::read(std::string_view service, std::string_view account) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_items.find(ItemKey { std::string(service), std::string(account) });
    if (found == m_items.end())
        return std::nullopt;
    return found->second;
}

KeychainStore::Status KeychainStore::remove(std::string_view service, std::string_view account)
{
    std::lock_guard lock(m_mutex);
    auto found = m_items.find(ItemKey { std::string(service), std::string(account) });
    if (found == m_items.end())
        return Status::ItemNotFound;
    auto previous = std::move(found->second);
    // The key is copied before the erase, which destroys the node it lives in; the rollback below
    // needs both key and data.
    auto key = found->first;
    m_items.erase(found);
    if (writeLocked())
        return Status::Success;
    m_items.emplace(std::move(key), std::move(previous));
    return Status::WriteFailed;
}

std::optional<std::string> KeychainStore::keyFor(std::string_view service, std::string_view account, std::size_t size)
{
    // An existing value is returned whatever its length; size matters only when a new one is made.
    if (auto existing = read(service, account))
        return existing;
    auto made = randomBytes(size);
    auto status = add(service, account, made);
    // The lock is free between read and add, so two threads can both get here. The first add wins
    // and the loser returns the stored value, dropping its own bytes.
    if (status == Status::DuplicateItem) // made by another thread meanwhile
        return read(service, account);
    if (status != Status::Success)
        return std::nullopt;
    return made;
}

std::string KeychainStore::randomBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
        // A call may deliver fewer bytes than asked: if 20 of 32 arrive, the next one requests 12
        // at offset 20.
        ssize_t got = ::getrandom(bytes.data() + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // No random source means no safe key; stopping is better than a guessable one.
            logError("KeychainStore: the system's random source failed");
            std::abort();
        }
        done += static_cast<size_t>(got);
    }
    return bytes;
}

// The caller must hold m_mutex, as this walks m_items without locking.
bool KeychainStore::writeLocked()
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // The error from create_directories goes unchecked because chmod fails on a folder that does
    // not exist.
    if (::chmod(m_folder.c_str(), 0700) != 0) {
        logWarning("KeychainStore: cannot secure " + m_folder.string());
        return false;
    }
    Json items = Json::array();
    // Data is hex encoded because it may be arbitrary bytes, while the JSON parser rejects invalid
    // UTF-8.
    for (auto& [key, data] : m_items)
        items.pushBack(Json::object({ { "service", key.first }, { "account", key.second }, { "data", hexEncode(data) } }));
    return AtomicFile::write(path(), Json::object({ { "items", std::move(items) } }).dump(), 0600);
}

}
