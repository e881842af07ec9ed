#pragma once

#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace UI {
class Label;
class View;
}

// What the two server-open pages and their rows share: the reply test and toast, the empty
// picture under a list, the no-network picture and the rows' plain labels.
class ServerListParts {
public:
    ServerListParts() = delete;

    static constexpr std::int64_t noNetworkTag = 1001;

    // "state" is "ok".
    static bool replyOk(const Fnd::Json& reply);
    // The converted "msg" as a toast.
    static void toastMessage(const Fnd::Json& reply);
    // The list footer of a first page without rows: "qj_none1" 50 points down, full width.
    static std::shared_ptr<UI::View> emptyFooter();
    // The no-network picture "bt_none5.png" (tag 1001) on `parent`, replacing one shown; a tap
    // runs `tapped`.
    static void showNoNetwork(UI::View& parent, std::function<void()> tapped);
    static void removeNoNetwork(UI::View& parent);
    // A label of `parent` in that font and colour.
    static std::shared_ptr<UI::Label> addLabel(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color);
};
