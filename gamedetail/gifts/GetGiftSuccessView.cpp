/*
 * Builds the pop-up that shows a claimed code, on the card, title bar and footer helpers of
 * GiftPopView. make stores the code, sets the frame and then lays out the card, so a finished view
 * comes back. Its two outlined buttons copy the code or lead to the user's gifts through the
 * delegate.
 */
#include "gamedetail/gifts/GetGiftSuccessView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/gifts/GetSuccessViewDelegate.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<GetGiftSuccessView> GetGiftSuccessView::make(const Gfx::Rect& frame, const std::string& code)
{
    auto view = UI::alloc<GetGiftSuccessView>();
    // The code must be stored before initSubview, which writes it into a label once and does not
    // update it later.
    view->m_code = code;
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

void GetGiftSuccessView::initSubview()
{
    const double screenHeight = UI::Screen::main().height();
    // Centred on the screen's height: on an 812 high screen the card starts at (812 - 210) / 2 =
    // 301.
    makeCard({ 20, (screenHeight - 210) / 2, frame().width() - 40, 210 });
    const double width = card()->frame().width();
    addTitleBar((width - 160) / 2, UI::Image::named("qoa_home_tick"), DetailTexts::converted(DetailTexts::gameDetail(57)), 140);

    // The view holds the buttons and they hold their actions, so a strong pointer here would keep
    // the pop-up alive after it closes.
    std::weak_ptr<GetGiftSuccessView> weakSelf = sharedAs<GetGiftSuccessView>();
    DetailViews::box(card().get(), { 10, 73, 4, 4 }, 0x288DFF);
    const std::string saved = DetailTexts::converted(DetailTexts::gameDetail(66));
    auto savedLabel = DetailViews::label(card().get(), { 24, 65, width - 110, 20 }, saved, Gfx::Font::system(13), 0x333333);
    savedLabel->setAttributedText(ToolClass::labelColor(Fnd::Str(saved), Gfx::Color::rgb(0x3478F6), 6, 8));
    addOutlinedButton({ width - 80, 60, 70, 30 }, DetailTexts::converted(DetailTexts::gameDetail(44)), 3, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_myGift();
    });

    DetailViews::box(card().get(), { 10, 118, 4, 4 }, 0x288DFF);
    DetailViews::label(card().get(), { 24, 110, width - 110, 20 },
        Fnd::format("%@：%@", DetailTexts::converted(DetailTexts::gameDetail(67)), m_code), Gfx::Font::system(15), 0x333333);
    addOutlinedButton({ width - 80, 105, 70, 30 }, DetailTexts::converted(DetailTexts::home(153)), 3, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->copyDHM();
    });
    addCloseFooter(160);
}

void GetGiftSuccessView::to_myGift()
{
    // Closing can release the last owner of the pop-up, so this reference keeps it alive until the
    // method returns. An expired delegate is skipped and the pop-up closes all the same.
    auto keep = sharedAs<GetGiftSuccessView>();
    if (auto listener = delegate.lock())
        listener->getSuccessView_to_mygift();
    close();
}
