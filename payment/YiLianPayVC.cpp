/*
 * Pays a recharge amount with a saved bank card in two server steps. getCodeClick sends the chosen
 * card's details, and an "ok" reply brings an order id and a flag telling whether expiry and
 * security code are wanted; payClick then sends that order id with the typed SMS code. The cards
 * come from the app-wide list, with m_choseBankIndex marking the one in use. Picking another card
 * in the slide-up sheet runs resetCodeState, because an order belongs to the card it was made for.
 * Without saved cards, the chooser, code and pay buttons open the new-card form.
 */
#include "payment/YiLianPayVC.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "payment/BankDateChoseView.h"
#include "payment/YiLianPayCell.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <string>

UI_REGISTER_CLASS(YiLianPayVC)

namespace {

// Reuse key for the YiLianPayCell rows of the card sheet, although its text names another cell
// class. Dequeuing and creating must use the same key, or no cell would be found for reuse.
constexpr const char* cellIdentifier = "YiLianPayMyBankCardCell";
// Seconds for which the code button stays blocked after a code was sent.
constexpr int resendSeconds = 59;

Fnd::Str converted(const char* text)
{
    return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text)));
}

void toastMessage(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

// The last four characters (UTF-8 bytes of digits), the whole text when shorter.
std::string lastFour(const std::string& text)
{
    // The size test also protects the subtraction: for a text of two bytes, size() - 4 would wrap
    // round and substr would throw.
    return text.size() > 4 ? text.substr(text.size() - 4) : text;
}

// A reference to the app-wide list, not a copy. The saved-card page replaces that list after an
// unbind, so code here checks the count again before indexing.
Fnd::Json& savedCards()
{
    return AppDelegate::shared().bankCardList;
}

std::size_t savedCardCount()
{
    const auto& cards = savedCards();
    return cards.isArray() ? cards.size() : 0;
}

// A text field in a bordered row with its label at the left.
std::shared_ptr<UI::TextField> fieldRow(UI::View& row, const char* title, const char* placeholder)
{
    // The label spans 10 to 90 and the field starts at 90. These widths are fixed and do not scale
    // with the screen, unlike the row itself.
    DetailViews::label(&row, { 10, 0, 80, row.frame().height() }, converted(title), Gfx::Font::boldSystem(15), 0x222222);
    auto field = UI::TextField::make(Gfx::Rect { 90, 0, row.frame().width() - 90, row.frame().height() });
    field->setPlaceholder(converted(placeholder));
    field->setFont(Gfx::Font::system(13));
    field->setTextColor(Gfx::Color::rgb(0x333333));
    row.addSubview(field);
    return field;
}

}

// Stops a count-down that is still running. The timer's block holds the page weakly, so a running
// timer does not keep the page from being destroyed.
YiLianPayVC::~YiLianPayVC()
{
    if (m_timer)
        m_timer->invalidate();
}

Gfx::AttributedText YiLianPayVC::codeSentLine(const Fnd::Str& mobile)
{
    const std::string text = "验证码已发送至尾号" + lastFour(mobile.isNil() ? std::string() : mobile.utf8()) + "的手机";
    // The prefix "验证码已发送至尾号" has nine characters, so the four highlighted digits start at index 9.
    // A mobile ending in 5678 gives "验证码已发送至尾号5678的手机" with 5678 in orange. Changing the prefix
    // means changing the 9.
    return ToolClass::labelColor(Fnd::Str(text), Gfx::Color::rgb(0xFF9100), 4, 9);
}

Fnd::Str YiLianPayVC::cardPwd(const Fnd::Str& needPwd, const Fnd::Str& expiry, const Fnd::Str& securityCode)
{
    // With the flag "0" the result is empty whatever the fields hold. With any other flag, "08/27"
    // and "123" give "0827123".
    if (needPwd.utf8() == "0")
        return Fnd::Str("");
    std::string digits;
    for (char c : expiry.utf8()) {
        if (c != '/')
            digits += c;
    }
    return Fnd::Str(Fnd::format("%@%@", digits, securityCode));
}

void YiLianPayVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    setTitle(converted("银联支付"));
    m_yiLianOrderid = Fnd::Str("");
    m_needPwd = Fnd::Str("0");
    // The order matters: initBankList adds its mask and sheet after the page's controls so that
    // they lie on top, and showCard writes to views that initSubview creates.
    initSubview();
    initBankList();
    if (savedCardCount() > 0)
        showCard(savedCards()[std::size_t(0)]);
}

void YiLianPayVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    // Most sizes are for a screen 375 wide and scale with s; the examples in this class take s as
    // 1.
    const double s = W / 375;
    const double navBottom = screen.statusBarHeight() + 44;
    std::weak_ptr<YiLianPayVC> weak = sharedAs<YiLianPayVC>();
    auto* page = view().get();

    auto myCards = DetailViews::button(nullptr, { 0, 0, 80, 44 }, converted("我的银行卡"), Gfx::Font::system(14), 0x222222, [weak] {
        if (auto self = weak.lock())
            self->myBankCardClick();
    });
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(myCards));

    auto heading = DetailViews::label(page, { 0, navBottom + 25 * s, W, 20 * s }, Fnd::Str("储值"), Gfx::Font::boldSystem(14),
        0x222222, Gfx::TextAlignment::Center);
    m_amountLabel = DetailViews::label(page, { 0, heading->frame().maxY() + 5 * s, W, 36 * s }, {}, Gfx::Font::boldSystem(25),
        0x288DFF, Gfx::TextAlignment::Center);
    // A nil or unreadable amount becomes 0 and shows "￥0.00"; "12.5" shows "￥12.50". This affects
    // the label alone, as the code request sends amountStr unchanged.
    const double amount = amountStr.isNil() ? 0 : std::atof(amountStr.utf8().c_str());
    // The 1 and 0 pick out one character at index 0, so the currency sign is smaller than the
    // digits.
    m_amountLabel->setAttributedText(ToolClass::labelFont(Fnd::Str(Fnd::format("￥%.2f", amount)), Gfx::Font::system(16), 1, 0));

    m_chooserBtn = DetailViews::button(page, { 15 * s, m_amountLabel->frame().maxY() + 15 * s, W - 30 * s, 42 * s }, {},
        Gfx::Font::system(13), 0x222222, [weak] {
            if (auto self = weak.lock())
                self->showBankListClick();
        });
    DetailViews::round(*m_chooserBtn, 8 * s);
    DetailViews::border(*m_chooserBtn, 0.5, 0xCCCCCC);
    const double chooserWidth = m_chooserBtn->frame().width();
    const double chooserHeight = m_chooserBtn->frame().height();
    m_chosePayTypeImg = DetailViews::picture(m_chooserBtn.get(), { 10 * s, (chooserHeight - 20 * s) / 2, 20 * s, 20 * s },
        UI::Image::named("recharge_type_8"));
    DetailViews::picture(m_chooserBtn.get(), { chooserWidth - 30 * s, (chooserHeight - 20 * s) / 2, 20 * s, 20 * s },
        UI::Image::named("bt_down"));
    const double textLeft = m_chosePayTypeImg->frame().maxX() + 5 * s;
    m_chosePayTypeLabel = DetailViews::label(m_chooserBtn.get(), { textLeft, 0, W - textLeft, chooserHeight }, {},
        Gfx::Font::system(13), 0x222222);
    // Lets a tap on the text reach the chooser button beneath it.
    m_chosePayTypeLabel->setUserInteractionEnabled(false);

    const double chooserBottom = m_chooserBtn->frame().maxY();
    // The line takes up 10 to 28 below the chooser, and the code row starts at 33, so showing or
    // hiding it moves nothing.
    m_phoneNumberLabel = DetailViews::label(page, { 0, chooserBottom + 10 * s, W - 15 * s, 18 * s }, {}, Gfx::Font::system(13),
        0x222222, Gfx::TextAlignment::Right);
    m_phoneNumberLabel->setHidden(true);

    m_view_05 = DetailViews::box(page, { 15 * s, chooserBottom + 33 * s, 210 * s, 42 * s }, 0xFFFFFF);
    DetailViews::round(*m_view_05, 8 * s);
    DetailViews::border(*m_view_05, 0.5, 0xCCCCCC);
    inputField_05 = fieldRow(*m_view_05, "验证码", "请输入验证码");

    // Shares the code row's top and height. The row ends at 225 and the button runs from 240 to
    // 360, level with the right edge of the chooser.
    getCodeBtn = DetailViews::button(page, { W - 135 * s, m_view_05->frame().y(), 120 * s, m_view_05->frame().height() },
        converted("获取验证码"), Gfx::Font::system(14), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->getCodeClick();
        });
    getCodeBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*getCodeBtn, 8 * s);

    m_view_06 = DetailViews::box(page, { 15 * s, m_view_05->frame().maxY() + 10 * s, W - 30 * s, 42 * s }, 0xFFFFFF);
    DetailViews::round(*m_view_06, 5 * s);
    DetailViews::border(*m_view_06, 0.5, 0xCCCCCC);
    inputField_06 = fieldRow(*m_view_06, "有效期", "请输入信用卡有效日期(月月/年年)");
    inputField_06->setSecureTextEntry(true);
    // A clear button exactly over the expiry field: a tap opens the date picker instead of the
    // keyboard, while the field's text shows through.
    m_expiryBtn = DetailViews::button(m_view_06.get(), inputField_06->frame(), {}, Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->setDateStr();
    });
    m_expiryBtn->setBackgroundColor(Gfx::Color::clear());
    // The expiry and security-code rows start hidden, in step with the initial flag "0";
    // showNeedPwdInput places them again before it shows them.
    m_view_06->setHidden(true);

    m_view_07 = DetailViews::box(page, { 15 * s, m_view_06->frame().maxY() + 10 * s, W - 30 * s, 42 * s }, 0xFFFFFF);
    DetailViews::round(*m_view_07, 5 * s);
    DetailViews::border(*m_view_07, 0.5, 0xCCCCCC);
    inputField_07 = fieldRow(*m_view_07, "安全码", "请输入信用卡安全码");
    inputField_07->setSecureTextEntry(true);
    m_view_07->setHidden(true);

    // This is the position for hidden card rows, 44 below the code row. showNeedPwdInput uses the
    // same figures for the flag "0", so both places must change together.
    payBtn = DetailViews::button(page, { 15 * s, m_view_05->frame().maxY() + 44 * s, W - 30 * s, 50 * s }, converted("确认支付"),
        Gfx::Font::boldSystem(15), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->payClick();
        });
    payBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*payBtn, 8 * s);
}

void YiLianPayVC::initBankList()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double s = W / 375;
    std::weak_ptr<YiLianPayVC> weak = sharedAs<YiLianPayVC>();
    // Shared by the mask, the back button and the confirm button. Confirm has nothing more to do
    // than close, because tapping a row has already made the choice.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeBankListClick();
    };

    // Added before the sheet so that the sheet lies above it. It covers the whole page, and a tap
    // beside the sheet closes the sheet.
    m_bankListMaskBtn = DetailViews::button(view().get(), { 0, 0, W, H }, {}, Gfx::Font::system(13), 0xFFFFFF, close);
    m_bankListMaskBtn->setBackgroundColor(Gfx::Color::clear());
    m_bankListMaskBtn->setHidden(true);

    const double sheetHeight = 0.75 * H;
    // Starts just below the screen at y = H; showBankListClick slides it up by its own height.
    m_bankListView = DetailViews::box(view().get(), { 0, H, W, sheetHeight }, 0xFFFFFF);
    auto closeBtn = DetailViews::button(m_bankListView.get(), { 5 * s, 10 * s, 40 * s, 40 * s }, {}, Gfx::Font::system(13), 0x222222, close);
    DetailViews::picture(closeBtn.get(), { (40 * s - 20) / 2, (40 * s - 20) / 2, 20, 20 }, UI::Image::named("bt_back"));
    auto title = DetailViews::label(m_bankListView.get(), { 0, 15 * s, W, 18 * s }, Fnd::Str("请选择支付银行卡"),
        Gfx::Font::boldSystem(15), 0x222222, Gfx::TextAlignment::Center);
    DetailViews::label(m_bankListView.get(), { 0, title->frame().maxY(), W, 14 * s }, Fnd::Str("如果付款失败，请尝试其他支付方式"),
        Gfx::Font::system(12), 0x666666, Gfx::TextAlignment::Center);
    DetailViews::box(m_bankListView.get(), { 0, 59 * s, W, 0.5 }, 0xDDDDDD);

    // The table ends 100 above the sheet's bottom and the confirm button starts 72 above it, which
    // leaves a gap of 28.
    m_bankCardTableView = UI::TableView::make({ 0, 60 * s, W, sheetHeight - 160 * s });
    m_bankCardTableView->setBackgroundColor(Gfx::Color::whiteColor());
    m_bankCardTableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_bankCardTableView->setDataSource(weakAs<YiLianPayVC>());
    m_bankCardTableView->setDelegate(weakAs<YiLianPayVC>());
    m_bankListView->addSubview(m_bankCardTableView);

    auto confirm = DetailViews::button(m_bankListView.get(), { W / 2 - 70 * s, sheetHeight - 72 * s, 140 * s, 40 * s },
        Fnd::Str("确定"), Gfx::Font::boldSystem(16), 0xFFFFFF, close);
    confirm->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*confirm, 20 * s);
}

void YiLianPayVC::showCard(const Fnd::Json& card)
{
    m_chosePayTypeImg->setImageWithURL(YiLianPayCell::bankIconURL(card), UI::Image::named("recharge_type_8"));
    m_chosePayTypeLabel->setText(Fnd::Str(YiLianPayCell::cardLabel(card)));
}

void YiLianPayVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // Read again at each appearance, since the shared list may have changed while the card page or
    // the new-card form was on top.
    const std::size_t count = savedCardCount();
    if (count == 0) {
        m_chosePayTypeImg->setImage(UI::Image::named("recharge_type_8"));
        m_chosePayTypeLabel->setText(Fnd::Str("请点击添加银行卡"));
        return;
    }
    // Index 2 with two cards left is out of range and falls back to 0. Dropping the order along
    // with it makes the user ask for a new code.
    if (static_cast<std::size_t>(m_choseBankIndex) >= count) {
        // The chosen card is gone (unbound): its order must not pay with the first card.
        m_choseBankIndex = 0;
        resetCodeState();
    }
    showCard(savedCards()[static_cast<std::size_t>(m_choseBankIndex)]);
}

// Also runs when another page is pushed from here, so expiry and security code have to be entered
// again on return. The order and the SMS code field stay as they are.
void YiLianPayVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    clearCardFields();
}

void YiLianPayVC::clearCardFields()
{
    inputField_06->setText(Fnd::Str(""));
    inputField_07->setText(Fnd::Str(""));
}

// Prefers the navigation controller of the screen now on top and falls back to this page's own.
// With neither, nothing is pushed.
void YiLianPayVC::pushOnTop(const std::shared_ptr<UI::ViewController>& screen)
{
    auto top = ToolClass::getCurrentViewController();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation)
        navigation = navigationController();
    if (navigation)
        navigation->pushViewController(screen, true);
}

void YiLianPayVC::pushNewCardForm()
{
    auto form = YiLianPayInfoViewController::make();
    form->setCurrency_code(Fnd::Str("CNY"));
    form->setPayType(26);
    form->setAmountStr(amountStr);
    pushOnTop(form);
}

void YiLianPayVC::myBankCardClick()
{
    pushOnTop(YiLianPayMyBankCardVC::make());
}

// --- The card sheet

void YiLianPayVC::showBankListClick()
{
    if (savedCardCount() == 0) {
        pushNewCardForm();
        return;
    }
    // Brings rows and the chosen mark up to date before the sheet becomes visible.
    m_bankCardTableView->reloadData();
    // The mask must be unhidden before the animation, or its fade to dark would not be seen.
    m_bankListMaskBtn->setHidden(false);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto mask = m_bankListMaskBtn;
    auto sheet = m_bankListView;
    UI::View::animate(0.25, [mask, sheet, W, H] {
        mask->setBackgroundColor(Gfx::Color::black().withAlpha(0.75));
        // On a screen 800 high the sheet's top moves from 800 to 200 and its height stays 600.
        sheet->setFrame({ 0, 0.25 * H, W, 0.75 * H });
    });
}

void YiLianPayVC::closeBankListClick()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto mask = m_bankListMaskBtn;
    auto sheet = m_bankListView;
    // The mask is hidden in the completion, not before, so its fade-out stays visible. Once
    // hidden, it no longer takes taps meant for the page.
    UI::View::animate(
        0.25,
        [mask, sheet, W, H] {
            mask->setBackgroundColor(Gfx::Color::black().withAlpha(0));
            sheet->setFrame({ 0, H, W, 0.75 * H });
        },
        [mask](bool) { mask->setHidden(true); });
}

std::int64_t YiLianPayVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    // One row more than there are cards: with three cards, rows 0 to 2 are cards and row 3 is the
    // one for adding a card.
    return static_cast<std::int64_t>(savedCardCount()) + 1;
}

std::optional<double> YiLianPayVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return 50 * UI::Screen::main().width() / 375;
}

std::shared_ptr<UI::TableViewCell> YiLianPayVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<YiLianPayCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayCell>(cellIdentifier);
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < savedCardCount()) {
        cell->setBankCardData(savedCards()[row]);
        cell->isAddBankCard(false);
        // The argument is true for cards that are not the chosen one, so the test is "differs
        // from", not "equals".
        cell->setChoseState(indexPath.row != m_choseBankIndex);
    } else {
        cell->isAddBankCard(true);
    }
    return cell;
}

void YiLianPayVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The last row opens the form and returns early, leaving the chosen card and its order
    // untouched.
    if (row >= savedCardCount()) {
        pushNewCardForm();
        return;
    }
    // Tapping the card already in use keeps its order and its count-down running.
    if (indexPath.row != m_choseBankIndex) {
        m_choseBankIndex = static_cast<int>(indexPath.row);
        // The previous card's order must not be paid with this one.
        resetCodeState();
    }
    m_phoneNumberLabel->setHidden(true);
    showCard(savedCards()[row]);
    // Moves the chosen mark; the sheet stays open until one of its closing buttons is tapped.
    table.reloadData();
}

// --- The code and its count-down

void YiLianPayVC::resetCodeState()
{
    m_yiLianOrderid = Fnd::Str("");
    m_needPwd = Fnd::Str("0");
    showNeedPwdInput(m_needPwd);
    stopTimer();
    // A code reply still on its way belongs to the previous card.
    ++m_codeGeneration;
    // Lets the new card ask for a code at once. This depends on the new generation number above,
    // which makes the old reply be ignored.
    m_codeInFlight = false;
}

// Returns the code button to its first state. It serves both the end of the count-down and a
// change of card, and works with no timer running.
void YiLianPayVC::stopTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    m_timerCount = resendSeconds;
    getCodeBtn->setUserInteractionEnabled(true);
    getCodeBtn->setTitle(converted("获取验证码"));
}

void YiLianPayVC::getCodeClick()
{
    const std::size_t count = savedCardCount();
    if (count == 0) {
        ToolClass::showMessage(Fnd::Str("没有银行卡信息，请添加并支付"));
        pushNewCardForm();
        return;
    }
    // One SMS code (and one order) per tap: taps wait for the reply.
    if (m_codeInFlight)
        return;
    // Clamps the index to the last card: index 5 with two cards reads card 1. count - 1 cannot
    // wrap because zero cards returned above.
    const std::size_t index = std::min(static_cast<std::size_t>(m_choseBankIndex), count - 1);
    // A copy, so the reply can still read this card's mobile after the shared list has been
    // replaced.
    const Fnd::Json card = savedCards()[index];
    // Holds card by reference and is used just while the request is being put together; the reply
    // handler captures its own copy of card instead.
    auto text = [&card](const char* key) { return Fnd::Str(ToolClass::dataChangeString(card[key])); };
    m_codeInFlight = true;
    const std::uint64_t generation = ++m_codeGeneration;
    std::weak_ptr<YiLianPayVC> weak = sharedAs<YiLianPayVC>();
    // Gives the page only while this request is the newest. If it went out as generation 4 and a
    // change of card made it 5, its callbacks get null. They then neither store the old order nor
    // clear the in-flight flag, which may belong to a newer request.
    auto current = [weak, generation]() -> std::shared_ptr<YiLianPayVC> {
        auto self = weak.lock();
        return self && self->m_codeGeneration == generation ? self : nullptr;
    };
    UserApi::getYiLianCode(payType, amountStr, Fnd::Str("CNY"), Fnd::Str(""), Fnd::Str(""), text("account_number"), text("idcard"),
        text("real_name"), text("mobile"),
        [current, card](const Fnd::Json& reply) {
            auto self = current();
            if (!self)
                return;
            // Cleared before the state is looked at, so a refused request can be tried again.
            self->m_codeInFlight = false;
            const std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "ok") {
                const Fnd::Json& data = reply["data"];
                self->m_needPwd = Fnd::Str(ToolClass::dataChangeString(data["NeedPwd"]));
                // Rows and pay button follow the flag just stored, which payClick later reads to
                // decide whether the card fields are required.
                self->showNeedPwdInput(self->m_needPwd);
                self->m_yiLianOrderid = Fnd::Str(ToolClass::dataChangeString(data["orderid"]));
                if (auto tabs = AppDelegate::shared().kbVC)
                    tabs->addRechargeOrder(ToolClass::dataChangeString(data["orderid"]));
                self->m_phoneNumberLabel->setAttributedText(codeSentLine(Fnd::Str(ToolClass::dataChangeString(card["mobile"]))));
                self->m_phoneNumberLabel->setHidden(false);
                ToolClass::showMessage(converted("验证码已发送，注意查收！"));
                // The first tick comes after one second and shows 58; the 59th reaches 0 and frees
                // the button.
                self->m_timerCount = resendSeconds;
                std::weak_ptr<YiLianPayVC> owner = self;
                self->m_timer = Fnd::Timer::scheduled(1.0, true, [owner] {
                    if (auto page = owner.lock())
                        page->timerEvent();
                });
                // While the count-down runs this, not the in-flight flag, holds back further taps;
                // stopTimer lifts it.
                self->getCodeBtn->setUserInteractionEnabled(false);
            } else if (state == "empty_idcard") {
                self->realNameGate();
            } else {
                toastMessage(reply);
            }
        },
        [current](const Fnd::Json&) {
            // Both failure handlers release the flag, otherwise the code button would ignore taps
            // until another card is chosen.
            if (auto self = current())
                self->m_codeInFlight = false;
        },
        [current](const HTTPError&) {
            if (auto self = current())
                self->m_codeInFlight = false;
        });
}

// Runs once a second from the timer. At zero, stopTimer replaces the title just set with the
// normal one, so "(0)" does not stay on screen.
void YiLianPayVC::timerEvent()
{
    --m_timerCount;
    getCodeBtn->setTitle(Fnd::Str(Fnd::format("%@(%@)", converted("重发"), Fnd::format("%d", m_timerCount))));
    if (m_timerCount <= 0)
        stopTimer();
}

// Needs the code row in place, since positions are counted from its bottom. With that bottom at
// 300, the flag "0" puts the pay button at 344; any other flag puts the rows at 310 and 362 and
// the button at 448.
void YiLianPayVC::showNeedPwdInput(const Fnd::Str& needPwd)
{
    const double W = UI::Screen::main().width();
    const double s = W / 375;
    const double codeBottom = m_view_05->frame().maxY();
    if (needPwd.utf8() == "0") {
        m_view_06->setHidden(true);
        m_view_07->setHidden(true);
        payBtn->setFrame({ 15 * s, codeBottom + 44 * s, W - 30 * s, 50 * s });
        return;
    }
    m_view_06->setFrame({ 15 * s, codeBottom + 10 * s, W - 30 * s, 42 * s });
    m_view_07->setFrame({ 15 * s, m_view_06->frame().maxY() + 10 * s, W - 30 * s, 42 * s });
    m_view_06->setHidden(false);
    m_view_07->setHidden(false);
    payBtn->setFrame({ 15 * s, m_view_07->frame().maxY() + 44 * s, W - 30 * s, 50 * s });
}

void YiLianPayVC::setDateStr()
{
    // The keyboard is put away first so that it does not cover the picker.
    inputField_05->resignFirstResponder();
    inputField_06->resignFirstResponder();
    inputField_07->resignFirstResponder();
    auto navigation = navigationController();
    // The navigation controller's view also includes the bar, so the picker can cover the full
    // screen; without one the page's own view serves.
    auto host = navigation ? navigation->view() : view();
    auto picker = BankDateChoseView::make(UI::Screen::main().bounds());
    // The picker hangs on a view outside this page, so its callback holds the field weakly.
    std::weak_ptr<UI::TextField> field = inputField_06;
    picker->setChoseDate([field](const Fnd::Str& date) {
        if (auto expiry = field.lock())
            expiry->setText(date);
    });
    host->addSubview(picker);
}

// --- Paying

void YiLianPayVC::payClick()
{
    if (savedCardCount() == 0) {
        ToolClass::showMessage(Fnd::Str("没有银行卡信息，请添加并支付"));
        pushNewCardForm();
        return;
    }
    if (inputField_05->text().isNil() || inputField_05->text().utf8().empty()) {
        ToolClass::showMessage(converted("请输入验证码！"));
        return;
    }
    // Follows the flag from the last code reply. With "0" the two card fields are not checked, and
    // cardPwd leaves them out of the request.
    const bool needsCard = m_needPwd.utf8() != "0";
    auto empty = [](const Fnd::Str& text) { return text.isNil() || text.utf8().empty(); };
    if (needsCard && (empty(inputField_06->text()) || empty(inputField_07->text()))) {
        ToolClass::showMessage(converted("信用卡有效期！"));
        return;
    }
    const Fnd::Str pwd = cardPwd(m_needPwd, inputField_06->text(), inputField_07->text());
    // Blocks a second payment while this one is under way. The reply and both failure handlers
    // must each enable the button again, or it would stay dead.
    payBtn->setUserInteractionEnabled(false);
    std::weak_ptr<YiLianPayVC> weak = sharedAs<YiLianPayVC>();
    UserApi::payGoldYilian(m_yiLianOrderid, inputField_05->text(), pwd,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            self->payBtn->setUserInteractionEnabled(true);
            const std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "ok") {
                ToolClass::showMessage(converted("充值成功"));
                // Cleared here at once rather than waiting for the page to disappear during the
                // pop.
                self->clearCardFields();
                if (auto navigation = self->navigationController())
                    navigation->popToRootViewController(true);
            } else if (state == "empty_idcard") {
                self->realNameGate();
            } else {
                toastMessage(reply);
            }
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->payBtn->setUserInteractionEnabled(true);
        },
        [weak](const HTTPError&) {
            if (auto self = weak.lock())
                self->payBtn->setUserInteractionEnabled(true);
        });
}

// Shared by the code request and the payment, which both may answer "empty_idcard". It opens the
// real-name screen over the current one; the user then repeats the step by tapping again.
void YiLianPayVC::realNameGate()
{
    VerifyRealNameVC::presentForPayment(ToolClass::getCurrentVC());
}

void YiLianPayVC::unbound(const Fnd::Str& message)
{
    auto alert = UI::AlertController::make(converted("解除绑定建行储蓄卡"), message, UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(converted("取消"), UI::AlertActionStyle::Cancel));
    alert->addAction(UI::AlertAction::make(converted("解除绑定"), UI::AlertActionStyle::Default, [](UI::AlertAction&) { }));
    presentViewController(alert, true);
}
