#pragma once

#include "platform/foundation/Json.h"

namespace UI {

class PageMenuController;
class ViewController;

// Told as the paged container moves to a page. `info` holds the page's shown "title".
class PageMenuDelegate {
public:
    virtual ~PageMenuDelegate() = default;
    virtual void willEnterViewController(PageMenuController&, ViewController&, const Fnd::Json& /* info */) { }
    virtual void didEnterViewController(PageMenuController&, ViewController&, const Fnd::Json& /* info */) { }
};

}
