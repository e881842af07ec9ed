#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"

#include <memory>
#include <optional>

namespace UI {

class PageMenuController;
class ViewController;

// What a paged container asks of its data source. The optional questions answer nullopt
// when not implemented; the container then uses its own default.
class PageMenuDataSource {
public:
    virtual ~PageMenuDataSource() = default;
    virtual int numbersOfChildControllersInPageController(PageMenuController&) = 0;
    virtual Fnd::Str titleAtIndex(PageMenuController&, int index) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAtIndex(PageMenuController&, int index) = 0;
    virtual std::optional<double> widthForItemAtIndex(PageMenuController&, int) { return std::nullopt; }
    virtual std::optional<Gfx::Rect> preferredFrameForMenuView(PageMenuController&) { return std::nullopt; }
    virtual std::optional<Gfx::Rect> preferredFrameForContentView(PageMenuController&) { return std::nullopt; }
};

}
