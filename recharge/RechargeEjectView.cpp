/*
 * Runs a bottom sheet in which the user picks a pay channel and then goes on to choose an amount.
 * Initialisation builds the dimmed backdrop, the white panel and the confirm bar; updateData()
 * then fills the scroll area with the rows that rowsOf() gives for a type. A tap stores the row's
 * sub-code, which the confirm button hands to the amount sheet. Rows, buttons, icons, labels and
 * check marks sit in parallel lists, so one index must mean the same row in them all. updateData()
 * needs the views made by initWithFrame() and reads p99pay_show while it builds the rows.
 */
#include "recharge/RechargeEjectView.h"

#include "screenparts/views/DetailViews.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeEjectViewDelegate.h"
#include "screenparts/payment/RechargeTexts.h"

namespace {

constexpr std::uint32_t sheetBlue = 0x288DFF;

}

// List order matters: selectBtnClick() stores the position plus one, and in types 2, 3 and 4 the
// first row's sub-code equals the default that updateData() sets. The gashOnly rows come last in
// their families, so hiding them leaves no hole between visible rows.
std::vector<RechargeEjectView::Row> RechargeEjectView::rowsOf(std::int32_t type)
{
    const auto pay = [](std::size_t i) { return PayChannelCode::payTypeText(i); };
    const auto eject = [](std::size_t i) { return RechargeTexts::rechargeEject(i); };
    switch (type) {
    case 2:
        return { { 2001, "recharge_type_5.png", pay(2), "1", 0, false }, { 2002, "recharge_type_6.png", pay(6), "42", 0, true },
            { 2003, "recharge_type_6.png", eject(14), "58", 0, true } };
    case 3:
        return { { 3001, "recharge_type_5.png", "台湾信用卡 3D验证(Mycard)", "28", 0, false },
            { 3002, "recharge_type_6.png", "台湾信用卡 3D验证(GASH)", "44", 0, true } };
    case 4:
        return { { 4001, "recharge_type_5.png", pay(3), "2", 0, false }, { 4002, "recharge_type_4.png", pay(4), "6", 0, false },
            { 4003, "recharge_type_6.png", pay(8), "43", 0, true }, { 4004, "recharge_type_6.png", eject(20), "59", 0, true } };
    case 9:
        // Only this family has non-zero molpayType values. The second row carries no sub-code, and
        // its value 2 keeps bottomBtnClick() from opening the amount sheet.
        return { { 9001, "recharge_molpay_1.png", "Razer Gold", "40", 1, false },
            { 9002, "recharge_molpay_2.png", "Razer Gold PIN", std::nullopt, 2, false },
            { 9003, "recharge_molpay_3.png", "Visa & Master", "40", 3, false } };
    default:
        return {};
    }
}

// The font sizes must be settled before initSubview(), because the labels take them when they are
// created. Screens that match none of the tests keep the defaults of 15 and 12.
void RechargeEjectView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    const double height = UI::Screen::main().height();
    if (height == 960 || height == 667 || RechargeChoseAmountView::isTallPhone()) {
        m_fontSize1 = 17;
        m_fontSize2 = 15;
    }
    // The choice counts from 1, so the first row is the chosen one when the rows are first built.
    m_currentChoseType = 1;
    molpayType = 0;
    initSubview();
}

// Used by both initSubview() and updateData(), so the scroll area is measured against the same
// height the panel was laid out with.
double RechargeEjectView::panelHeight() const { return RechargeChoseAmountView::isTallPhone() ? 514 : 480; }

void RechargeEjectView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double P = panelHeight();
    const bool tall = RechargeChoseAmountView::isTallPhone();
    // The handlers below are held by views that this sheet owns. A strong pointer in them would
    // form a cycle and keep the sheet alive after its removal.
    std::weak_ptr<RechargeEjectView> weak = sharedAs<RechargeEjectView>();
    const auto close = [weak] {
        if (auto self = weak.lock())
            self->blackViewClick();
    };

    blackView = DetailViews::box(this, bounds(), 0x000000);
    blackView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    blackView->addGestureRecognizer(UI::TapGestureRecognizer::make([close](UI::GestureRecognizer&) { close(); }));
    // The panel starts with its top at the screen's bottom edge, out of sight; the animation at
    // the end of this method raises it.
    bgView = DetailViews::box(this, { 0, H, W, P }, 0xFFFFFF);
    auto closeButton = DetailViews::button(bgView.get(), { 0, 0, 44, 44 }, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, close);
    DetailViews::picture(closeButton.get(), { 12, 12, 20, 20 }, UI::Image::named("bt_back.png"));
    m_titleLabel = DetailViews::label(bgView.get(), { 40, 0, W - 80, 44 }, Fnd::Str("PayPal"), Gfx::Font::boldSystem(m_fontSize1), 0x333333,
        Gfx::TextAlignment::Center);
    DetailViews::box(bgView.get(), { 0, 44, W, 1 }, 0xEEEEEE);

    m_tipView = DetailViews::box(bgView.get(), { 15, 60, W - 30, 47 }, 0xF0F0F0);
    DetailViews::round(*m_tipView, 5);
    auto tip = DetailViews::label(m_tipView.get(), { 5, 5, W - 40, 37 }, Fnd::Str(RechargeTexts::rechargeEject(0)),
        Gfx::Font::system(m_fontSize2 - 1), sheetBlue);
    tip->setNumberOfLines(0);
    m_choseRechargeLabel = DetailViews::label(bgView.get(), { 15, 112, W - 30, 44 }, Fnd::Str(RechargeTexts::rechargeEject(1)),
        Gfx::Font::boldSystem(m_fontSize1), 0x333333);
    // The list takes what is left between the heading and the 50-point bar. With a 480 panel the
    // heading ends at 112 + 44 = 156, which leaves 480 - 50 - 156 = 274.
    m_scrollView = UI::ScrollView::make({ 0, m_choseRechargeLabel->frame().maxY(), W, P - 50 - m_choseRechargeLabel->frame().maxY() });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    bgView->addSubview(m_scrollView);

    auto bar = DetailViews::box(bgView.get(), { 0, P - 50 - (tall ? 34 : 0), W, 50 }, 0xFFFFFF);
    bar->layer().setShadowColor(Gfx::Color::rgb(0x666666));
    bar->layer().setShadowOffset({ 0, -3 });
    bar->layer().setShadowOpacity(0.5);
    bar->layer().setShadowRadius(2);
    bottomBtn = DetailViews::button(bar.get(), { 40, tall ? 10.0 : 5.0, W - 80, 40 }, Fnd::Str(RechargeTexts::rechargeEject(2)),
        Gfx::Font::boldSystem(16), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->bottomBtnClick();
        });
    bottomBtn->setBackgroundColor(Gfx::Color::rgb(sheetBlue));
    bottomBtn->layer().setCornerRadius(5);
    bottomBtn->layer().setShadowColor(Gfx::Color::rgb(0x333333));
    bottomBtn->layer().setShadowOffset({ 0, 0 });
    bottomBtn->layer().setShadowOpacity(0.5);
    bottomBtn->layer().setShadowRadius(2);

    std::weak_ptr<UI::View> panel = bgView;
    // Moves only the panel, from y = H to y = H - P; the backdrop is in place from the start.
    UI::View::animate(0.25, [panel, W, H, P] {
        if (auto view = panel.lock())
            view->setFrame({ 0, H - P, W, P });
    });
}

void RechargeEjectView::updateData(std::int32_t type)
{
    m_choseType = type;
    struct Family {
        std::int32_t type;
        std::string title;
        const char* subCode;
    };
    const Family families[] = {
        { 1, "PayPal", nullptr },
        { 2, RechargeTexts::recharge(16), "1" },
        { 3, RechargeTexts::recharge(15), "28" },
        { 4, RechargeTexts::recharge(18), "2" },
        { 5, RechargeTexts::recharge(17), nullptr },
        { 6, RechargeTexts::recharge(19), nullptr },
        { 9, "Razer Gold", nullptr },
    };
    // Sets the title and, where the family has one, the sub-code that counts as chosen before any
    // tap. Type 4, for example, starts with "2", the sub-code of row 4001. A family without one
    // leaves paytype_code_id as it was, and an unlisted type leaves the title too.
    for (const auto& family : families) {
        if (family.type != type)
            continue;
        m_titleLabel->setText(Fnd::Str(family.title));
        if (family.subCode)
            paytype_code_id = Fnd::Str(family.subCode);
    }
    if (type == 9)
        molpayType = 1;
    const bool tipShown = type == 3;
    m_tipView->setHidden(!tipShown);
    const double W = UI::Screen::main().width();
    // Without the tip the heading moves up under the title's divider. Type 3 gives 60 + 47 + 5 =
    // 112, while the others give 44 + 5 = 49 and a list that is 63 points taller.
    const double top = (tipShown ? m_tipView->frame().maxY() : 44) + 5;
    m_choseRechargeLabel->setFrame({ 15, top, W - 30, 44 });
    const double scrollTop = m_choseRechargeLabel->frame().maxY();
    m_scrollView->setFrame({ 0, scrollTop, W, panelHeight() - 50 - scrollTop });

    // Removing the buttons is enough to clear the old rows, since icon, label and check mark are
    // subviews of their button. The lists are emptied together to keep their indexes in step.
    for (auto& button : m_btnArray)
        button->removeFromSuperview();
    m_btnArray.clear();
    m_imgArray.clear();
    m_labelArray.clear();
    m_imgArray1.clear();
    m_rows = rowsOf(type);
    std::weak_ptr<RechargeEjectView> weak = sharedAs<RechargeEjectView>();
    const double rowWidth = W - 30;
    double y = 0;
    for (const auto& row : m_rows) {
        auto button = UI::Button::make({ 15, y, rowWidth, 44 });
        button->setTag(row.tag);
        button->layer().setCornerRadius(8);
        button->layer().setBorderWidth(1);
        std::weak_ptr<UI::Button> weakButton = button;
        // The handler belongs to the button itself, so it holds the button weakly as well as the
        // sheet.
        button->addTarget(weak, [weak, weakButton] {
            auto self = weak.lock();
            auto tapped = weakButton.lock();
            if (self && tapped)
                self->selectBtnClick(tapped);
        }, UI::ControlEventTouchUpInside);
        const bool razer = type == 9;
        const double iconWidth = razer ? 60 : 26;
        auto icon = DetailViews::picture(button.get(), { 13, 9, iconWidth, 26 }, UI::Image::named(row.icon));
        const double labelX = icon->frame().maxX() + 10;
        auto label = DetailViews::label(button.get(), { labelX, 0, rowWidth - icon->frame().maxX() - 31, 44 }, Fnd::Str(row.label),
            Gfx::Font::boldSystem(row.tag == 9002 ? m_fontSize1 - 4 : m_fontSize1), 0x333333);
        auto check = DetailViews::picture(button.get(), { rowWidth - 35, 10, 24, 24 }, UI::Image::named("recharge_chose_img.png"));
        // Visibility is decided here once; a later change of p99pay_show shows only after another
        // updateData(). A hidden row is still added to the lists and still takes its height.
        button->setHidden(row.gashOnly && p99pay_show == 0);
        m_scrollView->addSubview(button);
        m_btnArray.push_back(button);
        m_imgArray.push_back(icon);
        m_labelArray.push_back(label);
        m_imgArray1.push_back(check);
        // Each row is 44 high with a gap of 10, so the rows start at 0, 54, 108 and so on.
        y = button->frame().maxY() + 10;
    }
    restyle();
}

// Finds the row by the identity of its button, not by its tag. Tapping row 4003 matches index 2,
// which sets the choice to 3 and the sub-code to "43". A button that is not in the list changes
// nothing, and the restyle just repeats the present look.
void RechargeEjectView::selectBtnClick(const std::shared_ptr<UI::Button>& button)
{
    for (std::size_t i = 0; i < m_btnArray.size(); ++i) {
        if (m_btnArray[i] != button)
            continue;
        m_currentChoseType = static_cast<std::int32_t>(i + 1);
        const Row& row = m_rows[i];
        // A row without a sub-code must clear the earlier one, or the previous row's code would be
        // passed on with this choice.
        paytype_code_id = row.subCode ? Fnd::Str(*row.subCode) : Fnd::Str();
        if (m_choseType == 9)
            molpayType = row.molpayType;
    }
    restyle();
}

// Repaints all rows from m_currentChoseType instead of tracking the previous choice, so it serves
// both a fresh build and a tap. Exactly the row at index choice - 1 gets the blue border, full
// opacity and the check mark.
void RechargeEjectView::restyle()
{
    for (std::size_t i = 0; i < m_btnArray.size(); ++i) {
        const bool chosen = static_cast<std::int32_t>(i + 1) == m_currentChoseType;
        m_btnArray[i]->layer().setBorderColor(Gfx::Color::rgb(chosen ? sheetBlue : 0xE1E1E1));
        m_imgArray[i]->setAlpha(chosen ? 1 : 0.5);
        m_labelArray[i]->setTextColor(Gfx::Color::rgb(chosen ? 0x333333 : 0xC1C1C1));
        m_imgArray1[i]->setHidden(!chosen);
    }
}

void RechargeEjectView::bottomBtnClick()
{
    // The value 2 comes from row 9002, and this branch returns before an amount sheet is made.
    if (molpayType == 2) {
        paydo();
        blackViewClick();
        return;
    }
    // A nil code is turned into an empty string, because the amount sheet takes a plain
    // std::string.
    const std::string subCode = paytype_code_id.isNil() ? std::string() : paytype_code_id.utf8();
    auto sheet = RechargeVCNewChannel::openAmountSheet(lists, m_choseType, subCode, molpayType, p99pay_show, false, false,
        listsWithCurrencies);
    // This sheet makes itself the delegate, so the pay address comes back through toPaydoVC(). The
    // amount sheet is a subview and goes away together with this one.
    sheet->setDelegate(std::weak_ptr<RechargeChoseAmountViewDelegate>(sharedAs<RechargeEjectView>()));
    addSubview(sheet);
}

// Passes the address on before closing. The sheet closes even when the delegate no longer exists.
void RechargeEjectView::toPaydoVC(const Fnd::Str& payURL)
{
    if (auto receiver = delegate.lock())
        receiver->toPaydoVC(payURL);
    blackViewClick();
}

void RechargeEjectView::blackViewClick()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<UI::View> panel = bgView;
    std::weak_ptr<RechargeEjectView> weak = sharedAs<RechargeEjectView>();
    UI::View::animate(0.25, [panel, W, H] {
        if (auto view = panel.lock())
            view->setFrame({ 0, H, W, 320 });
    });
    // The removal waits as long as the slide lasts; removing the sheet at once would cut the
    // animation off. If the sheet is already gone by then, nothing happens.
    Fnd::RunLoop::main().dispatchAfter(0.25, [weak] {
        if (auto self = weak.lock())
            self->removeFromSuperview();
    });
}
