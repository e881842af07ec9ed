/*
 * Works out two identifiers: the tgid, from the user data or from "cid_" markers in bundle entry
 * names and the bundle's own name, and the device UDID, from stored defaults or a "udid" marker
 * among the bundle's entries. gettgid() takes the first acceptable answer along its chain of
 * sources and ends at "999", while gettgidByPackage() consults just the first bundle lookup.
 * getDeviceUdid() stores what its scan finds, so a later call can answer from the defaults without
 * scanning again.
 */
#include "api/request/ApiFunc.h"

#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

#include <array>

namespace {

bool identifierStartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string identifierRemoveAll(std::string text, std::string_view piece)
{
    // The search resumes where the piece was cut out, so a piece that directly follows is found
    // too. The piece must not be empty, since an empty one matches everywhere and the loop would
    // not end.
    std::size_t at = 0;
    while ((at = text.find(piece, at)) != std::string::npos)
        text.erase(at, piece.size());
    return text;
}

// Present, at least `minimum` characters and not "(null)".
bool identifierAcceptable(const Fnd::Str& text, std::size_t minimum = 1)
{
    return !text.isNil() && text.utf8().size() >= minimum && text.utf8() != "(null)";
}

// The last entry of the folder that begins with "cid_", every "cid_" removed; "" when none.
std::string identifierChannelMarker(const std::filesystem::path& folder)
{
    std::string found;
    for (const auto& entry : Fnd::Bundle::main().contentsOfFolder(folder)) {
        if (identifierStartsWith(entry, "cid_"))
            found = identifierRemoveAll(entry, "cid_");
    }
    return found;
}

}

std::string ApiFunc::getTgid_1()
{
    return identifierChannelMarker("_CodeSignature");
}

std::string ApiFunc::getTgid_2()
{
    return identifierChannelMarker({});
}

std::string ApiFunc::getTgid_3()
{
    std::string name = Fnd::Bundle::main().bundleName();
    // Cuts at the first dot: "app_cid_12.app" becomes "app_cid_12" and the answer is "12". Without
    // a dot, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    std::size_t first = name.find("cid_");
    // Exactly one marker is accepted, so "cid_1cid_2" gives the empty text. The 4 is the length of
    // "cid_".
    if (first == std::string::npos || name.find("cid_", first + 4) != std::string::npos)
        return {};
    return name.substr(first + 4);
}

std::string ApiFunc::gettgid()
{
    if (auto user = TempData::getuserdata()) {
        std::string tgid = Fnd::format("%@", user->tgid);
        // An empty tgid or the literal "(null)" is turned down here and falls through to the
        // bundle lookups.
        if (identifierAcceptable(tgid))
            return tgid;
    }
    // The order of this list is the precedence: a later lookup runs only when the earlier ones
    // gave nothing acceptable.
    for (auto step : { &ApiFunc::getTgid_1, &ApiFunc::getTgid_2, &ApiFunc::getTgid_3 }) {
        std::string candidate = step();
        if (identifierAcceptable(candidate))
            return candidate;
    }
    return "999";
}

std::string ApiFunc::gettgidByPackage()
{
    std::string candidate = getTgid_1();
    return candidate.empty() ? "999" : candidate;
}

std::string ApiFunc::getDeviceUdid()
{
    auto& defaults = Fnd::UserDefaults::standard();
    Fnd::Str stored = defaults.stringForKey(deviceUdidKey);
    if (identifierAcceptable(stored, 4))
        return stored.utf8();

    // The character after "udid" differs in each prefix, so an entry can match one at most and
    // their order does not matter.
    static constexpr std::array<std::string_view, 6> prefixes { "udid_", "udid1_", "udid2_", "udid3_", "udid4_", "udid5_" };
    for (const auto& entry : Fnd::Bundle::main().contentsOfFolder()) {
        for (auto prefix : prefixes) {
            if (!identifierStartsWith(entry, prefix))
                continue;
            // The first matching entry settles the result: "udid1_ab12" gives "ab12", which just
            // meets the minimum of 4. A shorter rest is stored as well, but the check at the top
            // rejects it on the next call and the scan runs again.
            std::string udid = identifierRemoveAll(entry, prefix);
            defaults.setString(deviceUdidKey, udid);
            if (identifierAcceptable(udid, 4))
                return udid;
            ToolClass::showMessage("没查找到udid,请联系客服处理！");
            return fallbackUdid;
        }
    }
    ToolClass::showMessage("没查找到udid,请联系客服处理！");
    return fallbackUdid;
}
