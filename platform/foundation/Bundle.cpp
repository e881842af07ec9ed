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
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) {
        return a.path().filename().string() < b.path().filename().string();
    });
    for (auto& entry : entries) {
        auto relative = prefix + entry.path().filename().string();
        out.push_back(relative);
        std::error_code ignored;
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
    auto path = m_path;
    if (!path.has_filename())
        path = path.parent_path();
    return path.filename().string();
}

std::vector<std::string> Bundle::contentsOfFolder(const std::filesystem::path& folder) const
{
    std::vector<std::string> out;
    bundleListFolder(folder.empty() ? m_path : m_path / folder, {}, out);
    return out;
}

Str Bundle::pathForResource(std::string_view name, std::string_view type, std::string_view folder) const
{
    std::string fileName(name);
    if (!type.empty())
        fileName += "." + std::string(type);
    auto path = m_path / std::filesystem::path(folder) / fileName;
    std::error_code error;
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
