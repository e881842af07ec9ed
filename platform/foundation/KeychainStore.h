#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <map>

namespace Fnd {

class Environment;

// Generic-password items keyed by (service, account), each holding bytes. The items live in
// one file, data/keychain/items.json, that only the owner may read (file 0600, folder 0700),
// replaced atomically on every change. A file that cannot be read is logged and replaced by
// an empty store. Any thread may use it.
class KeychainStore {
public:
    enum class Status { Success, ItemNotFound, DuplicateItem, WriteFailed };

    explicit KeychainStore(Environment&);

    static KeychainStore& shared();
    static constexpr const char* folderName = "keychain";
    static constexpr const char* fileName = "items.json";

    // Adds a new item; DuplicateItem when one with the same service and account exists.
    Status add(std::string_view service, std::string_view account, std::string_view data);
    // Replaces the data of an existing item; ItemNotFound when there is none.
    Status update(std::string_view service, std::string_view account, std::string_view data);
    std::optional<std::string> read(std::string_view service, std::string_view account) const;
    // ItemNotFound when there was none.
    Status remove(std::string_view service, std::string_view account);

    // The bytes under (service, account); when there are none, `size` random bytes are made,
    // stored and returned. Nothing when they cannot be stored (a key that would be lost at
    // the next start must not be used).
    std::optional<std::string> keyFor(std::string_view service, std::string_view account, std::size_t size = 32);

    // `size` bytes from the system's random source; without one the process ends (a logged error).
    static std::string randomBytes(std::size_t size);

    std::filesystem::path path() const { return m_folder / fileName; }

private:
    using ItemKey = std::pair<std::string, std::string>;

    bool writeLocked();

    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    std::map<ItemKey, std::string> m_items;
};

}
