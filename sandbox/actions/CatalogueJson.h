#pragma once

#include "sandbox/Database.h"
#include "sandbox/Forward.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

// Turns catalogue rows into the JSON the replies carry. Addresses in the catalogue are written
// with a host placeholder ("{web}/img/a.png"): {api}, {web}, {h5} and {img} become
// "https://<host>.sandbox.test" with the server's TLS port, read from catalogue_info
// "tls_port" (no port when it is not set).
class CatalogueJson {
public:
    CatalogueJson() = delete;

    static constexpr const char* tlsPortKey = "tls_port";
    // The columns of a game row of the users' own lists, from the games table as "g".
    static constexpr const char* gameRowColumns
        = "CAST(g.gameid AS TEXT) AS gameid, g.game_type, g.gamename, g.gameicon, g.genre_str, g.discount, g.flash_discount, "
          "g.is_flash, g.hide_discount_label, g.game_labels, g.first_label, g.is_online";

    // Records the port the server answers HTTPS on, for the addresses of the replies.
    static void setTlsPort(Database&, std::uint16_t port);
    static std::string hostRoot(Database&, std::string_view hostWord);
    static std::string expandHosts(Database&, std::string text);

    // A row as a JSON object text: integers and reals as numbers, texts as texts, except the
    // columns that hold JSON (game_labels, top_labels, first_label, screenshot, param), which
    // are inserted as parsed. Placeholders are not expanded here.
    static std::string object(const Database::Row&);
    static std::string array(const std::vector<Database::Row>&);

    // The "data" stored in app_settings for an action, expanded; "" when there is none.
    static std::string setting(Database&, std::string_view action);
    // An "ok" reply with that data; an error reply when the catalogue holds none.
    static Reply settingReply(Database&, std::string_view action);
};

}
