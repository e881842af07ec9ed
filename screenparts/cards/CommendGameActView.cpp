/*
 * Runs a vertical notice ticker with two row buttons that take turns: one is in view while the
 * other waits below with the next notice. initActView takes the list and shows or collapses the
 * strip; from two notices on, a timer slides the rows up. m_actViewShowState counts the slides and
 * ties everything together: even means row 1 is in view, odd row 2, and the count modulo the list
 * size is the notice shown. After each slide the row that left is moved back below and refilled.
 */
#include "screenparts/cards/CommendGameActView.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "kernel/base/BaseVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

void CommendGameActView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // Clipping hides the rows that wait below the strip or have left above it.
    setClipsToBounds(true);
    m_actView_1 = makeRow(m_actIcon_1, m_actTitleLabel_1, m_actContentLabel_1);
    m_actView_1->setFrame(shownFrame());
    m_actView_2 = makeRow(m_actIcon_2, m_actTitleLabel_2, m_actContentLabel_2);
    m_actView_2->setFrame(parkedFrame());

    m_separator = UI::View::make({ 15, stripHeight - 0.5, frame.width() - 30, 0.5 });
    m_separator->setBackgroundColor(Gfx::Color::rgb(m_look.separatorColor));
    addSubview(m_separator);
}

void CommendGameActView::setLook(const Look& look)
{
    // The look is stored first because the row frames read rowsHeight() from it. The rows and
    // separator must exist, so this may only follow initWithFrame.
    m_look = look;
    m_separator->setBackgroundColor(Gfx::Color::rgb(look.separatorColor));
    m_actView_1->setFrame(shownFrame());
    m_actView_2->setFrame(parkedFrame());
}

double CommendGameActView::rowsHeight() const { return m_look.rowsHeight > 0 ? m_look.rowsHeight : frame().height(); }

std::shared_ptr<UI::Button> CommendGameActView::makeRow(
    std::shared_ptr<UI::ImageView>& icon, std::shared_ptr<UI::Label>& title, std::shared_ptr<UI::Label>& intro)
{
    auto row = UI::Button::buttonWithType(UI::ButtonType::Custom);
    row->setFrame(shownFrame());
    // The row is a subview of this view, so its action holds the view weakly.
    std::weak_ptr<CommendGameActView> weak = sharedAs<CommendGameActView>();
    row->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->clickActView();
    }, UI::ControlEventTouchUpInside);
    addSubview(row);

    double rowWidth = row->frame().width();
    double rowHeight = row->frame().height();
    icon = UI::ImageView::make(Gfx::Rect { 10, rowHeight / 2 - 18, 35, 35 });
    icon->setImage(UI::Image::named("home_icon_gonggao"));
    icon->layer().setCornerRadius(6);
    icon->setClipsToBounds(true);
    row->addSubview(icon);

    title = UI::Label::make({ 50, 5, rowWidth - 60, 18 });
    title->setTextColor(Gfx::Color::black());
    title->setFont(Gfx::Font::system(12));
    title->setText("活动标题");
    row->addSubview(title);

    intro = UI::Label::make({ 50, title->frame().maxY(), rowWidth - 60, 15 });
    intro->setTextColor(Gfx::Color::rgb(0x8A9099));
    intro->setFont(Gfx::Font::system(10));
    intro->setText("活动简介");
    row->addSubview(intro);
    return row;
}

// With rows 54 high, the row in view is at y = 5 and 44 high, the waiting row starts at 54 and the
// departed one at -54. All three sizes are equal, so a slide only moves a row.
Gfx::Rect CommendGameActView::shownFrame() const { return { 0, 5, frame().width(), rowsHeight() - 10 }; }
Gfx::Rect CommendGameActView::parkedFrame() const { return { 0, rowsHeight(), frame().width(), rowsHeight() - 10 }; }
Gfx::Rect CommendGameActView::goneFrame() const { return { 0, -rowsHeight(), frame().width(), rowsHeight() - 10 }; }

std::int64_t CommendGameActView::noticeCount() const
{
    // Anything but an array counts as no notices, which keeps the indexing and modulo below from
    // running on an empty list.
    return gonggao_bt_arr.isArray() ? static_cast<std::int64_t>(gonggao_bt_arr.size()) : 0;
}

void CommendGameActView::initActView(const Fnd::Json& notices, double top)
{
    gonggao_bt_arr = notices.isArray() ? notices : Fnd::Json::array();
    if (noticeCount() > 0) {
        setHidden(false);
        // The strip gets its height before the rows are placed, because rowsHeight() falls back to
        // the frame when the look sets no height.
        setFrame({ 0, top, frame().width(), stripHeight });
        // Back in the 54-point positions after a hidden period, unless a slide is running.
        if (!m_actTimer) {
            m_actView_1->setFrame(shownFrame());
            m_actView_2->setFrame(parkedFrame());
        }
        showActView();
    } else {
        setHidden(true);
        setFrame({ 0, top, frame().width(), 0 });
        deleteActViewAnimate();
    }
}

void CommendGameActView::fillRow(int row, std::int64_t notice)
{
    // The index must be below noticeCount(); callers pass a fixed index after checking the count,
    // or a value taken modulo it.
    const Fnd::Json& entry = gonggao_bt_arr[static_cast<size_t>(notice)];
    auto& button = row == 1 ? m_actView_1 : m_actView_2;
    auto& icon = row == 1 ? m_actIcon_1 : m_actIcon_2;
    auto& title = row == 1 ? m_actTitleLabel_1 : m_actTitleLabel_2;
    auto& intro = row == 1 ? m_actContentLabel_1 : m_actContentLabel_2;

    std::string pic = ToolClass::dataChangeString(entry["pic"]);
    if (Fnd::isValidText(Fnd::Str(pic)))
        icon->setImageWithURL(pic, UI::Image::named("home_icon_gonggao"));
    else
        icon->setImage(UI::Image::named("home_icon_gonggao"));

    title->setText(ZMChineseConvert::languageAutoConvert(entry["title"].str()));

    double rowWidth = button->frame().width();
    std::string introText = ToolClass::dataChangeString(entry["intro"]);
    if (Fnd::isValidText(Fnd::Str(introText))) {
        intro->setHidden(false);
        intro->setText(ZMChineseConvert::languageAutoConvert(introText));
        title->setFrame({ 50, 5, rowWidth - 60, 18 });
    } else {
        // Without an intro the title takes the full row height, so it stands centred beside the
        // icon. The other branch restores the two-line layout, as rows are reused.
        intro->setHidden(true);
        title->setFrame({ 50, 0, title->frame().width(), button->frame().height() });
    }
}

void CommendGameActView::showActView()
{
    std::int64_t count = noticeCount();
    if (count == 0)
        return;
    // A single notice stands still in row 1 and starts no timer.
    if (count == 1) {
        fillRow(1, 0);
        return;
    }
    // A running timer is kept, so a repeated call neither restarts the cycle nor adds a second
    // timer. A replaced list is read at the next refill.
    if (m_actTimer)
        return;
    m_actViewShowState = 0;
    fillRow(1, 0);
    fillRow(2, 1);
    std::weak_ptr<CommendGameActView> weak = sharedAs<CommendGameActView>();
    // The timer holds the view weakly and stops itself once the view is gone.
    m_actTimer = Fnd::Timer::scheduled(tickInterval, true, [weak](Fnd::Timer& timer) {
        if (auto self = weak.lock())
            self->timerSender();
        else
            timer.invalidate();
    });
    m_isActOk = true;
}

void CommendGameActView::timerSender()
{
    // The flag is still false when the last slide's completion has not run or reported an
    // interruption. The rows are then put right before the count moves on, so the incoming row
    // starts from below with the correct notice.
    if (!m_isActOk)
        resetActViewContent();
    m_actViewShowState += 1;
    m_isActOk = false;
    bool odd = m_actViewShowState % 2 != 0;
    std::weak_ptr<CommendGameActView> weak = sharedAs<CommendGameActView>();
    UI::View::animate(
        slideDuration,
        [&] {
            m_actView_1->setFrame(odd ? goneFrame() : shownFrame());
            m_actView_2->setFrame(odd ? shownFrame() : goneFrame());
        },
        [weak](bool finished) {
            auto self = weak.lock();
            // An interrupted slide leaves m_isActOk false, and the next tick does the reset.
            if (!self || !finished)
                return;
            self->resetActViewContent();
            self->m_isActOk = true;
        });
}

void CommendGameActView::resetActViewContent()
{
    std::int64_t count = noticeCount();
    if (count == 0)
        return;
    // The waiting row gets the notice after the one in view. With 3 notices, after the second
    // slide row 1 shows notice 2 and row 2 is filled with (2 + 1) % 3 = 0.
    std::int64_t next = (static_cast<std::int64_t>(m_actViewShowState) + 1) % count;
    // The departed row jumps from above the strip to below it; animated, it would cross the
    // visible area.
    UI::View::performWithoutAnimation([&] {
        if (m_actViewShowState % 2 != 0) {
            m_actView_1->setFrame(parkedFrame());
            m_actView_2->setFrame(shownFrame());
            fillRow(1, next);
        } else {
            m_actView_1->setFrame(shownFrame());
            m_actView_2->setFrame(parkedFrame());
            fillRow(2, next);
        }
    });
}

void CommendGameActView::clickActView()
{
    std::int64_t count = noticeCount();
    if (count == 0)
        return;
    // Both rows share this handler, so the slide count picks the notice: 4 slides over 3 notices
    // give notice 1. The count rises as a slide starts, so a tap during it opens the incoming
    // notice.
    const Fnd::Json& notice = gonggao_bt_arr[static_cast<size_t>(m_actViewShowState % count)];
    std::string pageType = ToolClass::dataChangeString(notice["page_type"]);
    if (!Fnd::isValidText(Fnd::Str(pageType)) || pageType == "no_jump")
        return;
    if (pageType == "coupon_record") {
        auto page = m_page.lock();
        auto navigation = page ? page->navigationController() : nullptr;
        auto coupons = MAKE_SCREEN(myCoupons);
        if (navigation && coupons)
            navigation->pushViewController(coupons, true);
        // Returns even when the page, its navigation controller or the coupon screen is missing,
        // so this type never reaches the general jump.
        return;
    }
    JumpToAppointVC::jumpToAppointVC(pageType, notice["param"], "");
}

void CommendGameActView::deleteActViewAnimate()
{
    if (m_actTimer)
        m_actTimer->invalidate();
    // Clearing the pointer lets showActView start a new timer, which also sets the slide count
    // back to 0.
    m_actTimer = nullptr;
    m_actView_1->setFrame(shownFrame());
    m_actView_2->setFrame(parkedFrame());
}

void CommendGameActView::actViewAnimateStop()
{
    // Pausing moves the fire date instead of invalidating, since an invalidated timer cannot be
    // resumed. The pointer stays set, so showActView starts no second timer meanwhile.
    if (m_actTimer)
        m_actTimer->setFireDate(Fnd::Timer::distantFuture());
}

void CommendGameActView::actViewAnimateContinue()
{
    // Due at once, so the next slide comes without waiting a full interval; with no timer nothing
    // happens.
    if (m_actTimer)
        m_actTimer->setFireDate(Fnd::Clock::main().now());
}

void CommendGameActView::dealloc()
{
    if (m_actTimer)
        m_actTimer->invalidate();
    UI::View::dealloc();
}
