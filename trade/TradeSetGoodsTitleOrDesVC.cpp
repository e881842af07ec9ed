/*
 * Runs a one-text editor whose wording and length bounds come from a table row picked by `type`.
 * The caller sets `type`, `content` and `saveClick` before the view loads, because loading builds
 * the views, copies the maximum into m_limitNum and shows the starting text. Each reported change
 * is then cut to that maximum and toggles the placeholder. Saving checks the minimum, hands the
 * text to `saveClick` and pops the screen.
 */
#include "trade/TradeSetGoodsTitleOrDesVC.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "trade/TradeSellRules.h"

UI_REGISTER_CLASS(TradeSetGoodsTitleOrDesVC)

namespace {

// Row order is the type order, and the hints repeat the bounds in words ("6-20" beside 20 and 6),
// so a changed number needs its hint and its too-short message changed too.
const TradeSetGoodsTitleOrDesVC::Limits editorLimits[] = {
    { "标题", "说说账号亮点，6-20字", 20, 30, 6, "标题不少于6个字" },
    { "描述", "可以按照角色等级，装备，道具等，10到100字以内，填写描述，可以更快速的完成转移喔！", 100, 50, 10, "商品描述不少于10个字" },
    { "二级密码", "若有二级密码必须填写。填写规范：仓库密码 490738。该密码仅审核人员及最终买家可见", 100, 50, 4, "二级密码不少于4位" },
};

}

const TradeSetGoodsTitleOrDesVC::Limits& TradeSetGoodsTitleOrDesVC::limits(std::int32_t type)
{
    // Types count from 1 and rows from 0: type 3 reads row 2, while 0 or 7 falls back to row 0 and
    // never indexes outside the table.
    return editorLimits[type >= 1 && type <= 3 ? type - 1 : 0];
}

void TradeSetGoodsTitleOrDesVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    initSubview();
}

void TradeSetGoodsTitleOrDesVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // The keyboard avoidance object is shared by the app, so the switch made here reaches beyond
    // this screen and viewWillDisappear has to turn it back on.
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
}

void TradeSetGoodsTitleOrDesVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

void TradeSetGoodsTitleOrDesVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    const Limits& limit = limits(type);
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(limit.title)));
    m_limitNum = limit.maximum;

    // The button is held by this screen, so its handler keeps only a weak reference; a strong one
    // would form a cycle and the screen would never be freed.
    std::weak_ptr<TradeSetGoodsTitleOrDesVC> weak = sharedAs<TradeSetGoodsTitleOrDesVC>();
    m_saveBtn = DetailViews::button(nullptr, { width - 80, 7, 60, 26 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("保存")),
        Gfx::Font::system(13), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->saveContent();
        });
    m_saveBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*m_saveBtn, 13);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(m_saveBtn));

    m_backView = DetailViews::box(view().get(), { 20, top + 20, width - 40, 200 }, 0xFFFFFF);
    DetailViews::round(*m_backView, 5);
    m_contentText = UI::TextView::make(Gfx::Rect { 10, 0, m_backView->frame().width() - 20, 200 });
    m_contentText->setFont(Gfx::Font::system(14));
    m_contentText->setTextColor(ToolClass::colorWithHex(0x232323));
    m_contentText->setDelegate(std::static_pointer_cast<UI::TextViewDelegate>(sharedAs<TradeSetGoodsTitleOrDesVC>()));
    m_backView->addSubview(m_contentText);

    m_placeLab = DetailViews::label(m_contentText.get(), { 3, 0, m_contentText->frame().width(), limit.placeholderHeight },
        Fnd::Str(ZMChineseConvert::languageAutoConvert(limit.placeholder)), Gfx::Font::system(13), 0x999999);
    // Zero lifts the line limit, letting the longer hints wrap within the row's placeholderHeight.
    m_placeLab->setNumberOfLines(0);
    // A text passed in is shown as it stands and the placeholder is hidden here directly, without
    // relying on a change report for text set by code.
    if (!content.isNil() && !content.isEmpty()) {
        m_placeLab->setHidden(true);
        m_contentText->setText(content);
    }
    m_contentText->becomeFirstResponder();
}

void TradeSetGoodsTitleOrDesVC::textViewDidChange(UI::TextView& textView)
{
    const std::string& text = textView.text().utf8();
    // With a maximum of 20, a pasted text of 25 units is cut to 20; at exactly 20 cutToLimit
    // returns the text unchanged.
    if (Fnd::Text16::length(text) >= m_limitNum)
        textView.setText(Fnd::Str(TradeSellRules::cutToLimit(text, m_limitNum)));
    // Reads the view again rather than `text`, so the placeholder follows what is left after the
    // cut.
    m_placeLab->setHidden(!textView.text().utf8().empty());
}

void TradeSetGoodsTitleOrDesVC::saveContent()
{
    m_contentText->resignFirstResponder();
    const Limits& limit = limits(type);
    const Fnd::Str text = m_contentText->text();
    // The minimum itself is accepted: a title of 5 units is refused and one of 6 is saved. A
    // refusal keeps the screen open with the text intact.
    if (Fnd::Text16::length(text.utf8()) < limit.minimum) {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(limit.tooShort)));
        return;
    }
    // The callback is optional and runs before the pop; without one the screen still closes and
    // the text goes nowhere.
    if (saveClick)
        saveClick(text);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
