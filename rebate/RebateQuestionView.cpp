/*
 * Shows the FAQ card and reports which question was picked. RebateSheetCard builds the frame,
 * buttons and scrolling list, while this view fills the rows and receives their taps. A row tap
 * and the right-hand button both end in answer, which calls questionClick and then takes the view
 * off the screen; the left-hand button skips the callback.
 */
#include "rebate/RebateQuestionView.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateSheetCard.h"

namespace {

constexpr double questionCardHeight = 410;

}

void RebateQuestionView::initWithFrame(const Gfx::Rect& frame)
{
    // The base call sets the frame first, because initSubview takes the card's width from it.
    UI::View::initWithFrame(frame);
    initSubview();
}

// Returns null without a navigation controller; otherwise the returned card is already on screen.
// Setting questionClick on it afterwards replaces the push to the help page.
std::shared_ptr<RebateQuestionView> RebateQuestionView::showOver(const std::shared_ptr<UI::NavigationController>& navigation)
{
    if (!navigation)
        return nullptr;
    auto card = RebateQuestionView::make(navigation->view()->bounds());
    navigation->view()->addSubview(card);
    std::weak_ptr<UI::NavigationController> weak = navigation;
    card->questionClick = [weak](int index) {
        auto owner = weak.lock();
        if (!owner)
            return;
        auto help = BTRebateHelpVC::make();
        help->showType = 1;
        help->showRow = index;
        owner->pushViewController(help, true);
    };
    return card;
}

void RebateQuestionView::initSubview()
{
    std::weak_ptr<RebateQuestionView> weak = sharedAs<RebateQuestionView>();
    auto sheet = RebateSheetCard::make(*this, questionCardHeight, Fnd::Str(DetailTexts::converted(DetailTexts::home(59))),
        Fnd::Str(DetailTexts::converted(DetailTexts::home(86))), 0, Fnd::Str(DetailTexts::converted(DetailTexts::gameDetail(54))),
        Fnd::Str(DetailTexts::converted(DetailTexts::home(95))), RebateSheetCard::action(weak, &RebateQuestionView::close),
        RebateSheetCard::action(weak, &RebateQuestionView::check));
    const double w = sheet.card->frame().width();

    // The prompt ends at y 75, so the list runs from 95 to 365, exactly where the 45-high buttons
    // of the 410-high card begin. Eight rows need 400 points in a list of 270, so it scrolls.
    sheet.addList(20, questionCardHeight - 140, questionCount);
    m_listScroll = sheet.list;
    for (int n = 0; n < questionCount; ++n) {
        // addRow sets the frame again, with the same size; the width is needed already here to
        // place the arrow.
        auto row = UI::Button::make(Gfx::Rect { 0, 0, w - 44, 40 });
        auto label = UI::Label::make(Gfx::Rect { 15, 10, w - 36, 20 });
        label->setTextColor(ToolClass::colorWithHex(0x333333));
        label->setFont(Gfx::Font::system(13));
        // Questions sit at positions 87 to 94, in row order; 95 is the right-hand button's title.
        label->setText(Fnd::Str(DetailTexts::converted(DetailTexts::home(87 + static_cast<std::size_t>(n)))));
        row->addSubview(label);
        auto arrow = UI::ImageView::make(Gfx::Rect { row->frame().width() - 21, 13.5, 13, 13 });
        arrow->setImage(UI::Image::named("bt_right"));
        row->addSubview(arrow);
        sheet.addRow(row, static_cast<std::size_t>(n), 3, weak, &RebateQuestionView::btnClick);
    }
}

void RebateQuestionView::answer(int index)
{
    // The owner's block may release this view: keep it alive until it is removed.
    auto keep = sharedAs<RebateQuestionView>();
    if (questionClick)
        questionClick(index);
    removeFromSuperview();
}

// Undoes the tag offset that RebateSheetCard gives its rows: tag 103 is question 3.
void RebateQuestionView::btnClick(const UI::View& sender) { answer(static_cast<int>(sender.tag() - 100)); }

// Reports index 0, so the owner cannot tell this button from a tap on the first question.
void RebateQuestionView::check() { answer(0); }

void RebateQuestionView::close() { removeFromSuperview(); }
