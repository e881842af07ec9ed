/*
 * Draws a dimmed full-frame layer with a centred card whose height follows the measured text. The
 * factory sets the frame and the type before it builds the subviews, because the layout reads the
 * type. Taps go through weak references back to the view, and closing takes it out of its
 * superview.
 */
#include "vip/VIPTipView.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

const char* const vipTipText = "近期因iOS频繁掉签，导致APP及游戏无法正常体验，限时免费送Zentho游戏尊享版，助你畅玩无忧，赶紧去安装吧！";

}

// The type must be stored before initSubview runs: it decides the card's height and whether the
// second button exists.
std::shared_ptr<VIPTipView> VIPTipView::make(const Gfx::Rect& frame, std::int32_t type)
{
    auto view = UI::alloc<VIPTipView>();
    view->initWithFrame(frame);
    view->m_showType = type;
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    view->initSubview();
    return view;
}

void VIPTipView::initSubview()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double cardWidth = W - 80;
    // The measuring width W - 160 is the body label's width, cardWidth - 80 with cardWidth = W -
    // 80. Change one and the other has to follow.
    const double b = ToolClass::getSpaceLabelHeight(Fnd::Json(vipTipText), Gfx::Font::system(15), W - 160, 0.5, 5).height;
    // For type 1 the install button spans b + 177 to b + 221 and the second button b + 236 to b +
    // 260, which leaves 10 points of the b + 270. For type 0 the card ends 24 points below the
    // install button.
    m_backView = UI::View::make({ 40, (H - 300 - b) / 2, cardWidth, b + (m_showType != 0 ? 270 : 245) });
    addSubview(m_backView);
    auto white = UI::View::make(m_backView->bounds());
    white->setBackgroundColor(Gfx::Color::whiteColor());
    white->layer().setCornerRadius(10);
    white->setClipsToBounds(true);
    m_backView->addSubview(white);
    // Added before the title so that it lies behind the lower part of the letters: it covers 89 to
    // 104, the title 76 to 100.
    auto accent = UI::View::make({ (cardWidth - 64) / 2, 89, 64, 15 });
    accent->setBackgroundColor(ToolClass::colorWithHex(0xFFC569));
    accent->layer().setCornerRadius(7);
    white->addSubview(accent);
    auto title = UI::Label::make({ 0, 76, cardWidth, 24 });
    title->setText(Fnd::Str("Zentho游戏尊享版来了"));
    title->setTextColor(ToolClass::colorWithHex(0x232323));
    title->setFont(Gfx::Font::boldSystem(24));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    white->addSubview(title);
    auto body = UI::Label::make({ 40, 140, cardWidth - 80, b });
    body->setTextColor(ToolClass::colorWithHex(0x333333));
    body->setAttributedText(ToolClass::getAttributedStringWithLineSpace(5, 0.5, Gfx::Font::system(13), Fnd::Str(vipTipText)));
    body->setNumberOfLines(0);
    body->setAdjustsFontSizeToFitWidth(true);
    white->addSubview(body);

    std::weak_ptr<VIPTipView> weak = sharedAs<VIPTipView>();
    auto install = E::button({ (cardWidth - 200) / 2, body->frame().maxY() + 37, 200, 44 }, weak, [weak] {
        if (auto self = weak.lock())
            self->installToolNow();
    });
    install->layer().setCornerRadius(22);
    install->setClipsToBounds(true);
    E::horizontalGradient(*install, 0x00A2FF, 0x025BFF);
    auto installTitle = UI::Label::make(install->bounds());
    installTitle->setText(Fnd::Str("去安装"));
    installTitle->setTextColor(Gfx::Color::whiteColor());
    installTitle->setFont(Gfx::Font::system(18));
    installTitle->setTextAlignment(Gfx::TextAlignment::Center);
    install->addSubview(installTitle);
    white->addSubview(install);
    if (m_showType == 1) {
        auto later = E::button({ (cardWidth - 200) / 2, install->frame().maxY() + 15, 200, 24 }, weak, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
        later->setTitle(Fnd::Str("暂不需要"));
        later->setTitleColor(ToolClass::colorWithHex(0x999999));
        later->titleLabel()->setFont(Gfx::Font::system(15));
        // The white view fills the card from its origin, so positions taken from the install
        // button inside it also hold here.
        m_backView->addSubview(later);
    }
}
