/*
 * Converts between JSON, text and Base64, looks up dictionary entries, and keeps one network
 * monitor per environment. Failures come back as values: nil or unparsable text gives a missing
 * JSON value, and Base64 that does not decode to UTF-8 gives a default Str. Only a failed parse is
 * logged.
 */
#include "kernel/util/ToolClass.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"

namespace {

// The monitor that reachability() installed in this environment.
struct ToolClassReachabilitySlot {
    explicit ToolClassReachabilitySlot(Fnd::Environment&) { }
    // Zero means that no monitor has been installed yet.
    Fnd::Reachability::MonitorId monitor { 0 };
};

// Accepts only well-formed UTF-8: overlong forms, surrogates and codes above 0x10FFFF are refused
// along with broken sequences.
bool toolClassIsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text, and keeps the loop below inside the
        // buffer.
        if (i + extra >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code that needs that length.
        // The bytes C0 80 decode to 0, below 0x80, and are refused as overlong.
        static constexpr std::uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}

std::string ToolClass::dictionaryToJson(const Fnd::Json& value)
{
    return value.dump();
}

Fnd::Json ToolClass::dictionaryWithJsonString(const Fnd::Str& text)
{
    if (text.isNil())
        return Fnd::Json::missing();
    std::string error;
    Fnd::Json parsed = Fnd::Json::parse(text.utf8(), &error);
    if (parsed.isMissing()) {
        Fnd::log(Fnd::format("json解析失败：%@", error));
        return Fnd::Json::missing();
    }
    return parsed;
}

Fnd::Str ToolClass::decodeBase64(const Fnd::Str& text)
{
    if (text.isNil())
        return {};
    auto bytes = Fnd::Base64::decode(text.utf8(), Fnd::Base64::Mode::Strict);
    if (!bytes || !toolClassIsUtf8(*bytes))
        return {};
    return Fnd::Str(std::move(*bytes));
}

std::string ToolClass::dataChangeString(const Fnd::Json& value)
{
    if (value.isNull())
        return "";
    return value.description();
}

Fnd::Json ToolClass::getObjectFromDict(const Fnd::Json& dict, std::string_view key)
{
    const Fnd::Json* value = dict.isObject() ? dict.find(key) : nullptr;
    if (!value)
        return Fnd::Json::missing();
    // A JSON null turns into empty text while an absent key stays missing, so the two remain
    // distinct.
    if (value->isNull())
        return Fnd::Json("");
    return *value;
}

void ToolClass::reachability(std::function<void(int status)> block)
{
    auto& slot = Fnd::Environment::current().get<ToolClassReachabilitySlot>();
    auto& reachability = Fnd::Reachability::shared();
    // The old monitor has to stop before its id is overwritten, since afterwards nothing here
    // could stop it.
    if (slot.monitor)
        reachability.stopMonitoring(slot.monitor);
    slot.monitor = reachability.startMonitoring([block = std::move(block)](Fnd::Reachability::Status status) {
        // Loss of the network is not passed on, and an empty block is skipped instead of being
        // called, which would throw.
        if (status != Fnd::Reachability::NotReachable && block)
            block(static_cast<int>(status));
    });
}
