/*
 * Builds a bar that a page can lay over its content, with back, share and download buttons, a red
 * dot and a title, and fades it with the scroll offset. Taps run from a button to its to_ method
 * and on to the callback the owner has set. The setters work on subviews made in initSubview, so
 * the view must be initialised before setTitle or setNavAlpha is called.
 */
#include "kernel/base/NavView.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

NavView::NavView() = default;
NavView::~NavView() = default;

void NavView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void NavView::initSubview()
{
    auto& screen = UI::Screen::main();
    double top = screen.statusBarHeight();
    double width = screen.width();
    std::weak_ptr<NavView> weak = sharedAs<NavView>();

    m_backBtn = UI::Button::make({ 0, top, 40, 44 });
    m_backBtn->addTarget(
        weak,
        [weak] {
            if (auto bar = weak.lock())
                bar->to_back();
        },
        UI::ControlEventTouchUpInside);
    addSubview(m_backBtn);
    // The arrow is a separate image view inside the larger tap area, which is why setNavAlpha
    // changes m_backImg and not the button's image.
    m_backImg = UI::ImageView::make({ 15, 12, 20, 20 });
    m_backImg->setImage(UI::Image::named("bt_back_white"));
    m_backBtn->addSubview(m_backImg);

    m_shareBtn = UI::Button::make({ width - 40, top + 9, 26, 26 });
    m_shareBtn->setImage(UI::Image::named("qoa_share"));
    m_shareBtn->addTarget(
        weak,
        [weak] {
            if (auto bar = weak.lock())
                bar->to_share();
        },
        UI::ControlEventTouchUpInside);
    addSubview(m_shareBtn);

    // Placed from the share button's frame, so that button has to exist first. At a width of 375
    // share starts at 335 and this one at 295.
    m_downBtn = UI::Button::make({ m_shareBtn->frame().x() - 40, top + 9, 26, 26 });
    m_downBtn->setImage(UI::Image::named("qoa_mine_down_white"));
    m_downBtn->addTarget(
        weak,
        [weak] {
            if (auto bar = weak.lock())
                bar->to_downManager();
        },
        UI::ControlEventTouchUpInside);
    addSubview(m_downBtn);

    // A radius of half the 6 by 6 size makes a round dot, at the top right corner of the 26 wide
    // button.
    m_pointLab = UI::Label::make({ 20, 0, 6, 6 });
    m_pointLab->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    m_pointLab->layer().setCornerRadius(3);
    m_pointLab->setHidden(true);
    m_downBtn->addSubview(m_pointLab);

    // Equal margins of 50 keep the text centred on the screen; at a width of 375 the label is 275
    // wide.
    m_titleLab = UI::Label::make({ 50, top, width - 100, 44 });
    m_titleLab->setFont(Gfx::Font::boldSystem(16));
    m_titleLab->setTextColor(Gfx::Color::rgb(0x333333));
    m_titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_titleLab->setHidden(true);
    addSubview(m_titleLab);
}

void NavView::setTitle(Fnd::Str title)
{
    // The title is kept as given; only the label gets the converted text.
    m_title = std::move(title);
    m_titleLab->setText(ZMChineseConvert::languageAutoConvert(m_title));
}

void NavView::setNavAlpha(double offset)
{
    // With a limitHeight of 200, an offset of 50 gives 0.25 and the white icons, and 150 gives
    // 0.75 with the dark icons and the title. A negative offset, as when the page is pulled down,
    // is clamped to clear.
    double alpha = offset / limitHeight;
    // Above 1 the bar is opaque; a zero limitHeight gives no number here, drawn as clear.
    double shown = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    setBackgroundColor(Gfx::Color::white(1, shown));
    // Exactly 0.5 still takes the white icons, and so does a value that is not a number, because
    // the comparison is then false.
    if (alpha > 0.5) {
        m_backImg->setImage(UI::Image::named("bt_back"));
        m_shareBtn->setImage(UI::Image::named("bt_home_share"));
        m_downBtn->setImage(UI::Image::named("qoa_mine_down"));
        m_titleLab->setHidden(false);
    } else {
        m_backImg->setImage(UI::Image::named("bt_back_white"));
        m_shareBtn->setImage(UI::Image::named("qoa_share"));
        m_downBtn->setImage(UI::Image::named("qoa_mine_down_white"));
        m_titleLab->setHidden(true);
    }
}

void NavView::to_back()
{
    // The callback is optional here and in the two methods below; a tap without one does nothing.
    if (backClick)
        backClick();
}

void NavView::to_share()
{
    if (shareClick)
        shareClick();
}

void NavView::to_downManager()
{
    if (downManagerClick)
        downManagerClick();
}
