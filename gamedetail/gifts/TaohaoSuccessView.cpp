/*
 * Lays out the pop-up of a drawn code with the card, title bar, button and footer helpers it
 * inherits. The code is stored before initSubview runs because the label takes its text there,
 * while the copy button reads it at the tap.
 */
#include "gamedetail/gifts/TaohaoSuccessView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<TaohaoSuccessView> TaohaoSuccessView::make(const Gfx::Rect& frame, const std::string& code)
{
    auto view = UI::alloc<TaohaoSuccessView>();
    view->m_code = code;
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

void TaohaoSuccessView::initSubview()
{
    const double screenHeight = UI::Screen::main().height();
    // Centred by the screen's height and not the frame's: 667 points put the card at (667 - 210) /
    // 2 = 228.5.
    makeCard({ 20, (screenHeight - 210) / 2, frame().width() - 40, 210 });
    const double width = card()->frame().width();
    addTitleBar((width - 90) / 2, UI::Image::named("qoa_home_tick"), "淘号成功", 70);

    DetailViews::label(card().get(), { 15, 65, width - 100, 20 },
        Fnd::format("%@%@", DetailTexts::converted(DetailTexts::userCenter(437)), m_code), Gfx::Font::system(15), 0x333333);
    std::weak_ptr<TaohaoSuccessView> weakSelf = sharedAs<TaohaoSuccessView>();
    addOutlinedButton({ width - 80, 60, 70, 30 }, DetailTexts::converted(DetailTexts::home(153)), 15, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->copyDHM();
    });
    auto note = DetailViews::label(card().get(), { 15, 100, width - 30, 40 },
        "※淘号礼包均被他人领取过；很可能已经无法使用，可以多淘几次碰碰运气哦！", Gfx::Font::system(12), 0x999999);
    // Zero lifts the limit on lines, so the note can wrap.
    note->setNumberOfLines(0);
    addCloseFooter(160);
}
