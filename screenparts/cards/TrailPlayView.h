#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "screenparts/cards/TrailPlayViewDelegate.h"

#include <memory>

namespace UI {
class Button;
class PageControl;
class ScrollView;
}

// The trial-play banner of list pages: one page per trial (a single trial fills the width without dots, several are inset pages
// with dots), a tapped page and the see-all link go to the delegate. The owner sets its frame.
class TrailPlayView : public UI::View {
public:
    UI_OBJECT(TrailPlayView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setTrailAry(const Fnd::Json& trials);

    Fnd::Json trailAry { Fnd::Json::array() };
    std::weak_ptr<TrailPlayViewDelegate> delegate;
    std::shared_ptr<UI::ScrollView> pages;
    std::shared_ptr<UI::PageControl> dots;
    std::shared_ptr<UI::Button> seeAll;
};
