/*
 * Passes text to and from the system clipboard through SDL as UTF-8; a refused write is logged.
 */
#include "platform/desktop/DesktopPasteboard.h"

#include "platform/foundation/Log.h"

#include <SDL.h>

namespace Desk {

void DesktopPasteboard::setString(const Fnd::Str& text)
{
    if (SDL_SetClipboardText(text.utf8().c_str()) != 0)
        Fnd::log(std::string("Pasteboard: the clipboard refused the text: ") + SDL_GetError());
}

Fnd::Str DesktopPasteboard::string() const
{
    if (!SDL_HasClipboardText())
        return {};
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    // Copied first, because the buffer belongs to SDL's allocator.
    Fnd::Str copied { std::string(text) };
    SDL_free(text);
    return copied;
}

}
