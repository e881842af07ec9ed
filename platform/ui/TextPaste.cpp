/*
 * Works out how much of a paste the text has room for once the replaced part is gone, and cuts the
 * paste to that.
 */
#include "platform/ui/TextPaste.h"

#include "platform/render/TextBreaks.h"

#include <algorithm>

namespace UI {

std::string TextPaste::fitting(std::string_view pasted, std::size_t heldLength, std::size_t replacedLength)
{
    const std::size_t kept = heldLength - std::min(heldLength, replacedLength);
    // Both subtractions are capped because the sizes are unsigned. Holding 65000 units and
    // replacing 1000 keeps 64000, which leaves room for 1536; a text already at the maximum leaves
    // 0.
    const std::size_t room = maximumLength - std::min(maximumLength, kept);
    return std::string(pasted.substr(0, Gfx::TextBreaks::clusterPrefix(pasted, room)));
}

}
