/*
 * Copies a line character by character, escaping where needed, while counting the bytes added by
 * this call.
 */
#include "platform/foundation/LogText.h"

#include "platform/foundation/Hex.h"
#include "platform/foundation/Utf8.h"

namespace Fnd {

void LogText::append(std::string& to, std::string_view line)
{
    std::size_t written = 0;
    for (std::size_t at = 0; at < line.size();) {
        auto sequence = decodeUtf8(line, at);
        bool control = sequence.code < 0x20 ? sequence.code != '\t' : sequence.code == 0x7F;
        bool escaped = !sequence.valid || control;
        std::size_t length = escaped ? 4 : sequence.length;
        // The bound counts escaped bytes: at 8190 written, a four-byte escape would reach 8194,
        // past 8192, so the line is cut before it.
        if (written + length > maxLine) {
            to.append(cutMark);
            return;
        }
        if (escaped)
            to.append("\\x").append(hexEncode(line.substr(at, 1)));
        else
            to.append(line.substr(at, length));
        at += sequence.length;
        written += length;
    }
}

}
