#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace Fnd {
class Timer;
}
namespace UI {
class Button;
class ImageView;
class Label;
class ViewController;
}

// The recommend page's announcement strip (its `m_actView`): a 54-point band that shows one
// notice at a time in one of two rows and, with two or more notices, slides the next one up
// every 3.3 s. The page makes it once, adds it under the banner and calls `initActView` after
// every load (after `deleteActViewAnimate` when a tick timer exists). The tick holds the strip
// weakly and stops when the strip goes away; the page, which pushes what a tap opens, is weak.
class CommendGameActView : public UI::View {
public:
    UI_OBJECT(CommendGameActView, UI::View)

    static constexpr double stripHeight = 54;
    static constexpr double tickInterval = 3.3;
    static constexpr double slideDuration = 0.25;

    void initWithFrame(const Gfx::Rect& frame) override;

    // What differs between the pages' strips: the separator's colour, and the strip height the
    // rows are placed for (0: the strip's current height; a fixed height keeps the rows in
    // place while the strip is collapsed).
    struct Look {
        std::uint32_t separatorColor { 0xF4F4F4 };
        double rowsHeight { 0 };
    };
    void setLook(const Look& look);
    const Look& look() const { return m_look; }

    // The page whose navigation controller a "coupon_record" notice pushes onto.
    void setPage(const std::weak_ptr<UI::ViewController>& page) { m_page = page; }

    // Shows the strip at `top` (the banner's bottom) for these notices, or hides it (height 0)
    // when they are not a non-empty list.
    void initActView(const Fnd::Json& notices, double top);
    void showActView();
    void timerSender();
    void resetActViewContent();
    void clickActView();
    void deleteActViewAnimate();
    void actViewAnimateStop();
    void actViewAnimateContinue();

    // The notices in display order.
    Fnd::Json gonggao_bt_arr { Fnd::Json::array() };
    std::shared_ptr<UI::Button> m_actView_1, m_actView_2;
    std::shared_ptr<UI::ImageView> m_actIcon_1, m_actIcon_2;
    std::shared_ptr<UI::Label> m_actTitleLabel_1, m_actTitleLabel_2;
    std::shared_ptr<UI::Label> m_actContentLabel_1, m_actContentLabel_2;
    std::shared_ptr<Fnd::Timer> m_actTimer;
    // Slides so far; the notice on show is this modulo the notice count.
    std::int32_t m_actViewShowState { 0 };
    // The last slide completed and the parked row holds the next notice.
    bool m_isActOk { false };

    void dealloc() override;

private:
    std::shared_ptr<UI::Button> makeRow(std::shared_ptr<UI::ImageView>& icon, std::shared_ptr<UI::Label>& title,
        std::shared_ptr<UI::Label>& intro);
    void fillRow(int row, std::int64_t notice);
    std::int64_t noticeCount() const;
    Gfx::Rect shownFrame() const;
    Gfx::Rect parkedFrame() const;
    Gfx::Rect goneFrame() const;

    double rowsHeight() const;

    std::weak_ptr<UI::ViewController> m_page;
    std::shared_ptr<UI::View> m_separator;
    Look m_look;
};
