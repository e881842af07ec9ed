#include "vip/SteadySignPayVC.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/shell/EditionParts.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/TempData.h"
#include "core/models/UserModel.h"
#include "core/texts/LanguageManage.h"
#include "core/util/CashierAppLink.h"
#include "core/util/ToolClass.h"
#include "install/InstallLink.h"
#include "payment/APWebViewController.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "recharge/TradeCurrencyCodeChoseCell.h"
#include "vip/VipSuccessView.h"

#include <cmath>

namespace {

std::string steadyRechargeText(size_t index, const char* fallback)
{
    const auto& table = LanguageManage::shared().rechargeTextData;
    return table && index < table->size() ? (*table)[index] : std::string(fallback);
}

bool steadyPaysInCny(const std::string& code) { return code == "1" || code == "2" || code == "3" || code == "8"; }
bool steadyPaysInTwd(const std::string& code) { return code == "4" || code == "6"; }
bool steadyHasSheet(const std::string& code) { return code == "7" || code == "51"; }

// The currency a channel's selection sets; `current` for a code outside the table.
std::string steadyCurrencyOf(const std::string& code, const std::string& current)
{
    if (code == "1")
        return "金币";
    if (steadyPaysInCny(code))
        return "CNY";
    if (steadyPaysInTwd(code))
        return "TWD";
    if (code == "5")
        return "USD";
    if (steadyHasSheet(code))
        return "MYR";
    return current;
}

// A field of the order's data as text: missing or not a scalar, "".
std::string steadyField(const Fnd::Json& data, std::string_view key)
{
    const Fnd::Json& value = data[key];
    if (value.isMissing() || value.isNull() || value.isObject() || value.isArray())
        return {};
    return ToolClass::dataChangeString(value);
}

}

std::shared_ptr<const Gfx::Image> SteadySignPayVC::payIcon(const std::string& code)
{
    if (code == "2")
        return UI::Image::named("vipSystem_pay_1");
    if (code == "3" || code == "8")
        return UI::Image::named("vipSystem_pay_2");
    if (code == "4")
        return UI::Image::named("vipSystem_pay_3");
    if (code == "6")
        return UI::Image::named("vipSystem_pay_5");
    if (code == "5")
        return UI::Image::named("recharge_type_1");
    if (code == "7")
        return UI::Image::named("vipSystem_pay_4");
    if (code == "51")
        return UI::Image::named("vipSystem_pay_6");
    return nullptr;
}

std::string SteadySignPayVC::getPayNameString(const std::string& code)
{
    const std::pair<const char*, const char*> names[] = { { "1", "钱包" }, { "2", "支付宝支付" }, { "3", "微信支付" },
        { "8", "微信极速支付" }, { "4", "mycard支付" }, { "6", "GASH" }, { "5", "PayPal" }, { "7", "Razer Gold" },
        { "51", "UniPin" } };
    for (auto& [known, name] : names) {
        if (code == known)
            return EditionParts::text(name).utf8();
    }
    return {};
}

std::optional<int> SteadySignPayVC::convertedAmount(const std::string& price, const std::string& currency)
{
    const bool perYuan = currency == "TWD";
    const std::string* rateText = AppDelegate::shared().rateNamed(perYuan ? "CNY_TWD" : currency + "_CNY");
    if (!rateText)
        return std::nullopt;
    const float rate = static_cast<float>(Fnd::Json(Fnd::Str(*rateText)).doubleValue());
    if (!std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    const float amount = static_cast<float>(Fnd::Json(Fnd::Str(price)).doubleValue());
    const float whole = std::ceil(perYuan ? amount * rate : amount / rate);
    if (!std::isfinite(whole) || std::fabs(whole) > 2e9f)
        return std::nullopt;
    return static_cast<int>(whole);
}

std::string SteadySignPayVC::convertedText(const std::string& currency) const
{
    auto amount = convertedAmount(m_numCny, currency);
    return amount ? Fnd::format("-%d %@", *amount, currency) : std::string();
}

std::string SteadySignPayVC::getPayNumberString(const std::string& code) const
{
    if (steadyPaysInCny(code))
        return Fnd::format("-%@ CNY", m_numCny);
    if (steadyPaysInTwd(code))
        return m_numTwd.empty() ? std::string() : Fnd::format("-%@ TWD", m_numTwd);
    if (code == "5")
        return convertedText("USD");
    if (steadyHasSheet(code))
        return convertedText("MYR");
    return {};
}

// --- Loading

void SteadySignPayVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    m_choseType = 0;
    m_currencyCodeRazerGoldArray = { "MYR", "SGD", "USD", "THB", "TWD", "HKD", "VND", "IDR" };
    m_currencyCodeUniPinArray = { "IDR", "PHP", "MYR", "BUK", "SGD", "THB", "USD", "VND", "LAK", "BRL" };
    m_currency_code = "MYR";
    m_observerOwner = std::make_shared<int>(0);
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    Fnd::NotificationCenter::defaultCenter().addObserver(
        m_observerOwner, "PayResult", nullptr, [weak](const Fnd::Notification& notification) {
            if (auto self = weak.lock())
                self->PayResult(notification);
        });

    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    auto bar = UI::View::make({ 0, 0, W, S + 44 });
    bar->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(bar);
    bar->addSubview(
        E::label({ 0, S, W, 44 }, "购买至尊版", Gfx::Font::boldSystem(E::s(18)), 0x222222, Gfx::TextAlignment::Center));
    auto backButton = E::button({ 0, S, 44, 44 }, weak, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    backButton->setImage(UI::Image::named("bt_back.png"));
    bar->addSubview(backButton);
}

void SteadySignPayVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void SteadySignPayVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void SteadySignPayVC::dealloc()
{
    if (m_observerOwner)
        Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    BaseVC::dealloc();
}

void SteadySignPayVC::setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const std::vector<std::string>& paySort)
{
    auto page = view(); // loads the page
    if (m_built)
        return;
    m_built = true;
    using E = EditionParts;
    m_payType = payType.isNil() ? std::string() : payType.utf8();
    m_numCny = numCny.isNil() ? std::string() : numCny.utf8();
    auto twd = convertedAmount(m_numCny, "TWD");
    m_numTwd = twd ? Fnd::format("%d", *twd) : std::string();
    m_pay_sort = paySort;
    m_choseType = 0;

    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, H - S - 44 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    page->addSubview(m_scrollView);

    auto card = UI::View::make({ E::s(16), E::s(16), W - E::s(32), E::s(70) });
    card->setBackgroundColor(ToolClass::colorWithHex(0xFEFAF3));
    card->layer().setBorderWidth(2);
    card->layer().setBorderColor(ToolClass::colorWithHex(0xFFAA6A));
    card->layer().setCornerRadius(E::s(7));
    card->setClipsToBounds(true);
    m_scrollView->addSubview(card);
    const double cardWidth = card->frame().width();
    const double cardHeight = card->frame().height();
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(10), cardHeight / 2 - E::s(24), E::s(48), E::s(48) });
    icon->setImage(UI::Image::named(E::appIconName()));
    icon->layer().setCornerRadius(E::s(12));
    icon->setClipsToBounds(true);
    card->addSubview(icon);
    auto badge = UI::ImageView::make(Gfx::Rect { 0, E::s(35), icon->frame().width(), E::s(13) });
    badge->setImage(UI::Image::named("popVipDown_vipicontipImg"));
    icon->addSubview(badge);
    card->addSubview(E::label(
        { icon->frame().maxX() + E::s(5), 0, E::s(120), cardHeight }, "Zentho至尊版", Gfx::Font::boldSystem(E::s(16)), 0x222222));
    auto price = E::label({ 0, 0, cardWidth - E::s(10), cardHeight }, "", Gfx::Font::boldSystem(E::s(24)), 0xFF621C,
        Gfx::TextAlignment::Right);
    price->setAttributedText(ToolClass::labelFont(Fnd::Str(Fnd::format("￥%@", m_numCny)), Gfx::Font::system(E::s(14)), 1, 0));
    card->addSubview(price);

    auto strip = UI::View::make({ 0, card->frame().maxY() + E::s(16), W, E::s(5) });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_scrollView->addSubview(strip);
    auto section = E::label({ E::s(16), strip->frame().maxY() + E::s(8), W - 110, E::s(34) }, "选择支付方式",
        Gfx::Font::boldSystem(E::s(16)), 0x222222);
    m_scrollView->addSubview(section);

    double bottom = section->frame().maxY();
    for (int i = 0; i < rowCount; ++i) {
        const int tag = firstRowTag + i;
        auto row = E::button({ 0, bottom, W, E::s(44) }, weak, [weak, tag] {
            if (auto self = weak.lock())
                self->choseType(tag);
        });
        row->setTag(tag);
        const double rowWidth = row->frame().width();
        const double rowHeight = row->frame().height();
        m_payImg[i] = UI::ImageView::make(Gfx::Rect { E::s(16), E::s(10), E::s(24), E::s(24) });
        row->addSubview(m_payImg[i]);
        m_payLab[i] = E::label(
            { m_payImg[i]->frame().maxX() + E::s(7), 0, rowWidth - 110, rowHeight }, "", Gfx::Font::system(E::s(13)), 0x222222);
        row->addSubview(m_payLab[i]);
        m_payNumber[i] = E::label({ 0, 0, rowWidth - 55, rowHeight }, "", Gfx::Font::system(E::s(13)), 0x222222,
            Gfx::TextAlignment::Right);
        row->addSubview(m_payNumber[i]);
        m_payStateImg[i] = UI::ImageView::make(Gfx::Rect { rowWidth - E::s(42), rowHeight / 2 - E::s(15), E::s(29), E::s(29) });
        m_payStateImg[i]->setImage(i == 0 ? UI::Image::named("vipSystem_pay_icon2") : UI::Image::named("vipSystem_pay_icon21"));
        row->addSubview(m_payStateImg[i]);
        auto line = UI::View::make({ E::s(16), rowHeight - 1, rowWidth - E::s(32), 0.5 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
        row->addSubview(line);
        m_scrollView->addSubview(row);
        m_payBtn[i] = row;
        bottom = row->frame().maxY();
    }

    const size_t count = m_pay_sort.size();
    const size_t shownRows = count >= 1 && count <= 7 ? count : rowCount;
    m_tipView = UI::View::make({ 0, m_payBtn[shownRows - 1]->frame().maxY(), W, E::s(160) });
    m_tipView->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->addSubview(m_tipView);
    auto tipStrip = UI::View::make({ 0, 0, W, E::s(5) });
    tipStrip->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_tipView->addSubview(tipStrip);
    for (double x : { 119.0, 236.0 }) {
        auto decoration = UI::ImageView::make(Gfx::Rect { E::s(x), E::s(31), E::s(22), E::s(10) });
        decoration->setImage(UI::Image::named("popupsign_05"));
        m_tipView->addSubview(decoration);
    }
    m_tipView->addSubview(
        E::label({ 0, E::s(25), W, E::s(22) }, "温馨提示", Gfx::Font::boldSystem(E::s(16)), 0xFF5100, Gfx::TextAlignment::Center));
    auto tipText = E::label({ E::s(16), E::s(47), W - E::s(32), E::s(60) },
        "在当前账号购买仅供当前账号使用，更换账号需重新购买，请确认好常用账号购买。", Gfx::Font::system(E::s(12)), 0x000000);
    tipText->setNumberOfLines(0);
    m_tipView->addSubview(tipText);
    m_scrollView->setContentSize({ W, m_tipView->frame().maxY() + 80 });

    auto bottomBar = UI::View::make({ 0, H - E::s(64), W, E::s(64) });
    bottomBar->setBackgroundColor(Gfx::Color::whiteColor());
    page->addSubview(bottomBar);
    m_confirmButton = E::orangeButton(*bottomBar, { E::s(16), E::s(10), W - E::s(32), E::s(44) }, "确认支付", weak, [weak] {
        if (auto self = weak.lock())
            self->toPay();
    });

    initCurrencyCodeView();
    for (int i = 0; i < rowCount; ++i)
        m_payNumber[i]->setHidden(i != 0);
    setCanPayTypeShow();
}

void SteadySignPayVC::setCanPayTypeShow()
{
    const size_t count = m_pay_sort.size();
    for (int i = 0; i < rowCount; ++i)
        m_payBtn[i]->setHidden(true);
    for (size_t i = 0; i < count && i < static_cast<size_t>(rowCount); ++i) {
        const std::string& code = m_pay_sort[i];
        m_payBtn[i]->setHidden(false);
        m_payImg[i]->setImage(payIcon(code));
        m_payLab[i]->setText(Fnd::Str(getPayNameString(code)));
        m_payNumber[i]->setText(Fnd::Str(getPayNumberString(code)));
    }
    if (count == 0)
        return;
    m_currency_code = steadyCurrencyOf(m_pay_sort[0], m_currency_code);
}

// --- Selection

std::string SteadySignPayVC::selectedCode() const
{
    return m_choseType >= 0 && static_cast<size_t>(m_choseType) < m_pay_sort.size() ? m_pay_sort[m_choseType] : std::string();
}

void SteadySignPayVC::setAllPayNumbers(const std::string& text)
{
    for (auto& label : m_payNumber) {
        if (label)
            label->setText(Fnd::Str(text));
    }
}

void SteadySignPayVC::choseType(int tag)
{
    const int index = tag - firstRowTag;
    if (!m_built || index < 0 || index >= rowCount || static_cast<size_t>(index) >= m_pay_sort.size())
        return;
    m_choseType = index;
    const std::string code = m_pay_sort[index];
    setAllPayNumbers(getPayNumberString(code));
    m_currency_code = steadyCurrencyOf(code, m_currency_code);
    for (int i = 0; i < rowCount; ++i) {
        m_payStateImg[i]->setImage(i == index ? UI::Image::named("vipSystem_pay_icon2") : UI::Image::named("vipSystem_pay_icon21"));
        m_payNumber[i]->setHidden(i != index);
    }
    setCurrencyCode(code);
}

void SteadySignPayVC::setCurrencyCode(const std::string& code)
{
    if (!steadyHasSheet(code))
        return;
    m_payTypeTableView->reloadData();
    showCurrencyCodeView();
}

// --- The currency sheet

void SteadySignPayVC::initCurrencyCodeView()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    m_currencyCodeView = UI::View::make({ 0, 0, W, H });
    m_currencyCodeView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    m_currencyCodeView->setHidden(true);
    view()->addSubview(m_currencyCodeView);
    auto veil = UI::View::make({ 0, 0, W, H });
    veil->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock())
            self->currencyCodeCloseClick();
    }));
    m_currencyCodeView->addSubview(veil);

    m_selectCurrencyBackgroundView = UI::View::make({ 0, H, W, sheetHeight });
    m_selectCurrencyBackgroundView->setBackgroundColor(Gfx::Color::whiteColor());
    m_selectCurrencyBackgroundView->layer().setCornerRadius(10);
    m_selectCurrencyBackgroundView->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    m_selectCurrencyBackgroundView->setClipsToBounds(true);
    m_currencyCodeView->addSubview(m_selectCurrencyBackgroundView);
    auto title = UI::Label::make({ 0, 0, W, 55 });
    title->setText(Fnd::Str(steadyRechargeText(28, "选择货币类型")));
    title->setTextColor(ToolClass::colorWithHex(0x323233));
    title->setFont(Gfx::Font::boldSystem(E::s(18)));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    m_selectCurrencyBackgroundView->addSubview(title);
    for (double y : { 55.0, 465.0 }) {
        auto line = UI::View::make({ 0, y, W, 1 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        m_selectCurrencyBackgroundView->addSubview(line);
    }
    m_payTypeTableView = UI::TableView::make({ 0, 55, W, 410 });
    m_payTypeTableView->setDataSource(weak);
    m_payTypeTableView->setDelegate(weak);
    m_payTypeTableView->setScrollEnabled(false);
    m_payTypeTableView->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    m_payTypeTableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_selectCurrencyBackgroundView->addSubview(m_payTypeTableView);
    auto close = E::button({ 0, 465, W, 55 }, weak, [weak] {
        if (auto self = weak.lock())
            self->currencyCodeCloseClick();
    });
    close->setTitle(Fnd::Str(steadyRechargeText(38, "关闭")));
    close->setTitleColor(ToolClass::colorWithHex(0x8A9099));
    close->titleLabel()->setFont(Gfx::Font::system(E::s(18)));
    m_selectCurrencyBackgroundView->addSubview(close);
}

void SteadySignPayVC::showCurrencyCodeView()
{
    const double H = UI::Screen::main().height();
    m_currencyCodeView->setHidden(false);
    m_selectCurrencyBackgroundView->setFrame({ 0, H - sheetHeight, UI::Screen::main().width(), sheetHeight });
}

void SteadySignPayVC::currencyCodeCloseClick()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto sheet = m_selectCurrencyBackgroundView;
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    UI::View::animate(0.25, [sheet, W, H] { sheet->setFrame({ 0, H, W, sheetHeight }); }, [weak](bool) {
        if (auto self = weak.lock())
            self->m_currencyCodeView->setHidden(true);
    });
}

const std::vector<std::string>& SteadySignPayVC::currencyList() const
{
    static const std::vector<std::string> none;
    const std::string code = selectedCode();
    if (code == "7")
        return m_currencyCodeRazerGoldArray;
    if (code == "51")
        return m_currencyCodeUniPinArray;
    return none;
}

std::int64_t SteadySignPayVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(currencyList().size());
}

std::optional<double> SteadySignPayVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    const size_t count = currencyList().size();
    return count == 0 ? 82.0 : 410.0 / static_cast<double>(count);
}

std::shared_ptr<UI::TableViewCell> SteadySignPayVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const auto& list = currencyList();
    auto cell = std::dynamic_pointer_cast<TradeCurrencyCodeChoseCell>(
        table.dequeueReusableCellWithIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier));
    if (!cell)
        cell = TradeCurrencyCodeChoseCell::initWithReuseIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier);
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    const size_t row = static_cast<size_t>(indexPath.row);
    if (row < list.size()) {
        cell->setCellImage(selectedCode() == "7" ? "recharge_type_21" : "recharge_type_unipin", Fnd::Str(list[row]));
        cell->setCellLine(row + 1 == list.size());
        cell->setShowDate(list.size());
    }
    return cell;
}

void SteadySignPayVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    choseCurrency(static_cast<size_t>(indexPath.row));
}

void SteadySignPayVC::choseCurrency(size_t row)
{
    const auto& list = currencyList();
    if (row >= list.size())
        return;
    m_currency_code = list[row];
    setAllPayNumbers(convertedText(m_currency_code));
    currencyCodeCloseClick();
}

// --- The order and the pay hand-off

void SteadySignPayVC::toPay()
{
    // No channel (an empty list) has nothing to order.
    if (selectedCode().empty())
        return;
    userPayIosPurchase();
}

void SteadySignPayVC::userPayIosPurchase()
{
    // One order in flight at a time: further taps are ignored until its reply.
    if (m_ordering)
        return;
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    const std::string code = selectedCode();
    m_ordering = true;
    auto self = sharedAs<SteadySignPayVC>();
    std::weak_ptr<SteadySignPayVC> weak = self;
    UserApi::userPayIosPurchase(Fnd::Str(code), Fnd::Str(m_currency_code),
        [self, code](const Fnd::Json& reply) {
            self->m_ordering = false;
            self->handleOrderReply(reply, code);
        },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock()) {
                page->m_ordering = false;
                page->to_login();
            }
        },
        [weak](const HTTPError&) {
            if (auto page = weak.lock())
                page->m_ordering = false;
        });
}

void SteadySignPayVC::handleOrderReply(const Fnd::Json& reply, const std::string& code)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    const Fnd::Json& data = reply["data"];
    if (state == "ok") {
        if (code == "2") {
            payWithAlipay(data);
        } else if (code == "3") {
            payWithCashierApp(data);
        } else if (code == "8") {
            auto cashier = APWebViewController::make();
            cashier->setWebURL(Fnd::Str(Fnd::format("%@&schemeUrl=%@", steadyField(data, "pay_url"), ApiFunc::getAppSchemeUrl())));
            cashier->setPayType(APWebViewController::wxH5PayType);
            cashier->setVcType(Fnd::Str("pushVC"));
            if (auto top = ToolClass::getCurrentViewController()) {
                if (auto navigation = top->navigationController())
                    navigation->pushViewController(cashier, true);
            }
        } else {
            const std::string payUrl = steadyField(data, "pay_url");
            auto cashier = PayDoVC::make();
            cashier->setDelegate(sharedAs<SteadySignPayVC>());
            cashier->setWebURL(Fnd::Str(payUrl));
            if (payUrl.empty())
                cashier->setIsUseLocalURL(true);
            if (auto navigation = navigationController())
                navigation->pushViewController(cashier, true);
        }
        return;
    }
    if (state == "empty_idcard") {
        auto user = TempData::getuserdata();
        if (!user || user->real_name.isNil() || user->real_name.isEmpty())
            JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json(), Fnd::Str(""));
        return;
    }
    ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
}

void SteadySignPayVC::payWithAlipay(const Fnd::Json& data)
{
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    Svc::AlipayClient::shared().payOrder(steadyField(data, "pay_str"), ApiFunc::getAppSchemeUrl(), [weak](const Fnd::Json& result) {
        auto self = weak.lock();
        if (!self)
            return;
        if (ToolClass::dataChangeString(result["resultStatus"]) != Svc::AlipayClient::paidStatus) {
            ToolClass::showMessage(Fnd::Str(steadyRechargeText(45, "支付失败")));
            return;
        }
        auto navigation = self->navigationController();
        const Gfx::Rect frame = self->view()->frame();
        self->back();
        auto success = VipSuccessView::make(frame);
        success->setVipState(0);
        if (navigation)
            navigation->view()->addSubview(success);
    });
}

void SteadySignPayVC::payWithCashierApp(const Fnd::Json& data)
{
    m_wx_plug_url = steadyField(data, "wx_plug_url");
    auto launch = CashierAppLink::launchAddress(
        Fnd::Str(steadyField(data, "package")), Fnd::Str(steadyField(data, "wx_url")), ApiFunc::getAppSchemeUrl());
    auto& application = Fnd::Application::shared();
    if (launch && application.canOpenURL(*launch)) {
        if (!application.openURL(*launch))
            openSecurityControlFailed();
        return;
    }
    UI::AlertView::make(Fnd::Str(steadyRechargeText(22, "提示")), EditionParts::text("将为您下载安装最新微信收银插件，可以吗？"),
        std::weak_ptr<UI::AlertViewDelegate>(sharedAs<SteadySignPayVC>()), EditionParts::text("不可以"), { EditionParts::text("朕准了") })
        ->show();
}

void SteadySignPayVC::alertViewClickedButtonAtIndex(int index)
{
    if (index != 1)
        return;
    InstallLink::install(m_wx_plug_url, false);
}

void SteadySignPayVC::openSecurityControlFailed()
{
    auto alert = ToolClass::alert(EditionParts::text("由于IOS验证升級，Zentho游戏收银台无法正常打开，请先卸载当前版本收银台，重新下载安裝新版本。"),
        EditionParts::text("Zentho游戏收银台"), Fnd::Str(steadyRechargeText(38, "关闭")));
    presentViewController(alert, true);
}

void SteadySignPayVC::closeInfoView()
{
    if (!m_infoView)
        return;
    m_infoView->setHidden(true);
    m_infoView->removeFromSuperview();
}

// --- Results

void SteadySignPayVC::PayResult(const Fnd::Notification& notification)
{
    const std::string result = ToolClass::dataChangeString(notification.userInfo["result"]);
    const char* success = "支付成功";
    const char* failure = "支付失败";
    if (result == "H5_TRADE_SUCCESS" || result == "H5_TRADE_FAIL") {
        ToolClass::showMessage(EditionParts::text(result == "H5_TRADE_SUCCESS" ? success : failure));
        return;
    }
    // The status is the value of the second "&" part (the first when there is one part).
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = result.find('&'); at != std::string::npos; at = result.find('&', start)) {
        parts.push_back(result.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(result.substr(start));
    const std::string& part = parts.size() >= 2 ? parts[1] : parts[0];
    const size_t equals = part.find('=');
    std::string value;
    if (equals != std::string::npos) {
        const size_t next = part.find('=', equals + 1);
        value = part.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
    }
    ToolClass::showMessage(EditionParts::text(value == "0" ? success : failure));
}

void SteadySignPayVC::payData(const Fnd::Json& data)
{
    const std::string state = ToolClass::dataChangeString(data["state"]);
    if (state == "2")
        return;
    ToolClass::showDelayMessage(EditionParts::text(state == "1" ? "支付成功" : "支付失败"), 3);
}
