/*
 * Converts database rows and stored settings into JSON text for replies. Rows go through one
 * converter that picks the JSON type from the value held, then through one dump that tolerates bad
 * UTF-8. Host expansion is a separate text pass that reads the TLS port from catalogue_info, so
 * setTlsPort has to run before replies are built if their addresses are to carry the port.
 * Settings are expanded on reading, whereas callers of object and array expand the text
 * themselves.
 */
#include "sandbox/actions/CatalogueJson.h"

#include "sandbox/Reply.h"

#include <nlohmann/json.hpp>

#include <array>
#include <variant>

namespace Sandbox {

namespace {

// Matches by column name alone, whatever table the row came from: a query that returns plain text
// under one of these names would have it parsed.
bool catalogueColumnHoldsJson(const std::string& column)
{
    static const std::array<const char*, 5> names { "game_labels", "top_labels", "first_label", "screenshot",
        "param" };
    for (const char* name : names) {
        if (column == name)
            return true;
    }
    return false;
}

nlohmann::ordered_json catalogueRowObject(const Database::Row& row)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [column, value] : row) {
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) {
                    object[column] = nullptr;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // An empty text becomes JSON null, since parsing "" would throw. Other text
                    // must be valid JSON, or parse throws out of the conversion.
                    if (catalogueColumnHoldsJson(column))
                        object[column] = nlohmann::ordered_json::parse(held.empty() ? std::string("null") : held);
                    else
                        object[column] = held;
                } else {
                    object[column] = held;
                }
            },
            value);
    }
    return object;
}

std::string catalogueDump(const nlohmann::ordered_json& json)
{
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}

void CatalogueJson::setTlsPort(Database& database, std::uint16_t port)
{
    database.run("INSERT OR REPLACE INTO catalogue_info (name, value) VALUES (?, ?)",
        { std::string(tlsPortKey), std::to_string(port) });
}

std::string CatalogueJson::hostRoot(Database& database, std::string_view hostWord)
{
    auto rows = database.query("SELECT value FROM catalogue_info WHERE name = ?", { std::string(tlsPortKey) });
    std::string root = "https://" + std::string(hostWord) + ".sandbox.test";
    if (!rows.empty()) {
        std::string port = Database::text(rows[0], "value");
        if (!port.empty() && port != "443")
            root += ":" + port;
    }
    return root;
}

std::string CatalogueJson::expandHosts(Database& database, std::string text)
{
    static const std::array<const char*, 4> words { "api", "web", "h5", "img" };
    for (const char* word : words) {
        std::string placeholder = std::string("{") + word + "}";
        // Skipping absent placeholders also saves the port query that hostRoot makes.
        if (text.find(placeholder) == std::string::npos)
            continue;
        std::string root = hostRoot(database, word);
        // The search resumes after the inserted root, so replaced text is not scanned again.
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + root.size()))
            text.replace(at, placeholder.size(), root);
    }
    return text;
}

std::string CatalogueJson::object(const Database::Row& row) { return catalogueDump(catalogueRowObject(row)); }

std::string CatalogueJson::array(const std::vector<Database::Row>& rows)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& row : rows)
        list.push_back(catalogueRowObject(row));
    return catalogueDump(list);
}

// A missing row and a row with empty data both return "", and settingReply turns either into its
// error.
std::string CatalogueJson::setting(Database& database, std::string_view action)
{
    auto rows = database.query("SELECT data FROM app_settings WHERE action = ?", { std::string(action) });
    if (rows.empty())
        return {};
    return expandHosts(database, Database::text(rows[0], "data"));
}

Reply CatalogueJson::settingReply(Database& database, std::string_view action)
{
    std::string data = setting(database, action);
    if (data.empty())
        return Reply::error("sandbox: no settings for " + std::string(action));
    return Reply::ok(data);
}

}
