/*
 * Finds key takers by a dynamic_cast on the window's direct subviews, walked from the back of the
 * list; deeper views are not asked.
 */
#include "platform/ui/KeyResponder.h"

#include "platform/ui/Window.h"

namespace UI {

bool KeyResponder::offer(Window& window, KeyInput key)
{
    auto views = window.subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto* responder = dynamic_cast<KeyResponder*>(it->get());
        if (responder && !(*it)->isHidden() && responder->pressKey(key))
            return true;
    }
    return false;
}

}
