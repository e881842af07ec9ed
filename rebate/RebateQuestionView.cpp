#include "rebate/RebateQuestionView.h"

#include "core/shell/DetailTexts.h"
#include "core/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateSheetCard.h"

namespace {

constexpr double questionCardHeight = 410;

}

void RebateQuestionView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    initSubview();
}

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
        Fnd::Str(DetailTexts::converted(DetailTexts::home(95))),
        [weak] {
            if (auto self = weak.lock())
                self->close();
        },
        [weak] {
            if (auto self = weak.lock())
                self->check();
        });
    m_closeBtn = sheet.leftBtn;
    m_checkBtn = sheet.rightBtn;
    const double w = sheet.card->frame().width();

    m_listScroll = UI::ScrollView::make(Gfx::Rect { 0, sheet.promptBottom + 20, w, questionCardHeight - 140 });
    m_listScroll->setContentSize({ w, 50.0 * questionCount });
    sheet.card->addSubview(m_listScroll);
    for (int n = 0; n < questionCount; ++n) {
        auto row = UI::Button::make(Gfx::Rect { 22, 50.0 * n, w - 44, 40 });
        row->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
        row->layer().setCornerRadius(3);
        row->setTag(100 + n);
        std::weak_ptr<UI::Button> weakRow = row;
        row->addAction(
            [weak, weakRow] {
                auto self = weak.lock();
                auto sender = weakRow.lock();
                if (self && sender)
                    self->btnClick(*sender);
            },
            UI::ControlEventTouchUpInside);
        auto label = UI::Label::make(Gfx::Rect { 15, 10, w - 36, 20 });
        label->setTextColor(ToolClass::colorWithHex(0x333333));
        label->setFont(Gfx::Font::system(13));
        label->setText(Fnd::Str(DetailTexts::converted(DetailTexts::home(87 + static_cast<std::size_t>(n)))));
        row->addSubview(label);
        auto arrow = UI::ImageView::make(Gfx::Rect { row->frame().width() - 21, 13.5, 13, 13 });
        arrow->setImage(UI::Image::named("bt_right"));
        row->addSubview(arrow);
        m_listScroll->addSubview(row);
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

void RebateQuestionView::btnClick(const UI::View& sender) { answer(static_cast<int>(sender.tag() - 100)); }

void RebateQuestionView::check() { answer(0); }

void RebateQuestionView::close() { removeFromSuperview(); }
