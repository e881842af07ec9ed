/*
 * Finds, lists and reads resources below one root path, which starts as the environment's resource
 * folder. Listings are gathered by a recursive walk and kept per relative folder until the root is
 * changed; file lookups and reads go to the disk each time. The version strings come from the
 * configuration instead of the folder.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"

#include <algorithm>

namespace Fnd {

namespace {

void bundleListFolder(const std::filesystem::path& folder, const std::string& prefix, std::vector<std::string>& out)
{
    std::error_code error;
    // Each entry's name, taken once: the sort compares names many times.
    std::vector<std::pair<std::string, std::filesystem::directory_entry>> entries;
    // A folder that cannot be opened sets the error, so the loop is skipped and nothing is added.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.emplace_back(it->path().filename().string(), *it);
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [name, entry] : entries) {
        auto relative = prefix + name;
        out.push_back(relative);
        std::error_code ignored;
        // is_directory() follows links, so the second test is what keeps a link back to a parent
        // from recursing endlessly.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            bundleListFolder(entry.path(), relative + "/", out);
    }
}

}

Bundle::Bundle(Environment& environment)
    : m_environment(environment)
    , m_path(environment.resourceDir())
{
}

Bundle& Bundle::main() { return Environment::current().get<Bundle>(); }

std::string Bundle::bundleName() const
{
    // A path ending in a slash has no last component: "/a/b.app/" is first cut to "/a/b.app".
    auto path = m_path;
    if (!path.has_filename())
        path = path.parent_path();
    return path.filename().string();
}

void Bundle::setBundlePath(std::filesystem::path path)
{
    std::lock_guard lock(m_listingsMutex);
    m_path = std::move(path);
    // The keys are relative folders, so the old entries would otherwise answer for the new path.
    m_listings.clear();
}

std::vector<std::string> Bundle::contentsOfFolder(const std::filesystem::path& folder) const
{
    std::lock_guard lock(m_listingsMutex);
    // The lock is held during the walk, so a second caller waits for the finished list. An empty
    // result is kept too.
    auto [listing, added] = m_listings.try_emplace(folder);
    if (added)
        bundleListFolder(folder.empty() ? m_path : m_path / folder, {}, listing->second);
    return listing->second;
}

Str Bundle::pathForResource(std::string_view name, std::string_view type, std::string_view folder) const
{
    std::string fileName(name);
    if (!type.empty())
        fileName += "." + std::string(type);
    auto path = m_path / std::filesystem::path(folder) / fileName;
    std::error_code error;
    // An empty name would otherwise resolve to the folder itself, which may well exist.
    if (fileName.empty() || !std::filesystem::exists(path, error))
        return Str::nil();
    return Str(path.string());
}

std::optional<std::string> Bundle::readFile(const std::filesystem::path& relativePath) const
{
    return AtomicFile::read(m_path / relativePath);
}

std::string Bundle::shortVersion() const { return m_environment.get<Config>().text("app.shortVersion", "1.0.0"); }

std::string Bundle::buildVersion() const { return m_environment.get<Config>().text("app.version", "100"); }

}
