/*
 * Builds the payment page of one item for sale and keeps track of the chosen payment channel and
 * currency. The channels come from the app-wide tradePaySort list; pay_type is an index into it,
 * and initPayButton and to_buy share one tick and one amount label that sit on the chosen row.
 * Channels with a known rate show a converted amount, while codes 7 and 51 open a currency sheet
 * whose table takes its rows from this class. viewDidLoad must set up the currency lists and the
 * goods before it builds the views, because the later steps read them.
 */
#include "trade/TradeBuyGoodsVC.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "screenparts/payment/CurrencyCodeSheet.h"
#include "trade/TradeRuleView2.h"

#include <cmath>
#include <limits>

UI_REGISTER_CLASS(TradeBuyGoodsVC)

namespace {

// An entry of a text table; `fallback` past its end.
std::string tradeBuyTableText(const TextArrayRef& table, std::size_t index, const char* fallback)
{
    // A null table gives the fallback too; it is tested first because its size is read next.
    return table && index < table->size() ? (*table)[index] : std::string(fallback);
}

// Used by the scroll area and the bottom bar alike, so that their edges keep meeting.
double tradeBuyBottomInset() { return UI::Screen::main().statusBarHeight() > 20 ? 34 : 0; }

// The rate of a channel's amount currency: 1 for the yuan channels (and the wallet), the shared
// rate for TWD and USD; nothing for the sheet channels and unknown codes.
std::optional<std::pair<std::string, double>> tradeBuyRate(const std::string& code)
{
    const auto& app = AppDelegate::shared();
    const auto rate = [](const std::string& text) { return Fnd::Json(Fnd::Str(text)).doubleValue(); };
    if (code == "1")
        return std::pair { std::string("金币"), 1.0 };
    if (code == "2" || code == "3" || code == "8")
        return std::pair { std::string("CNY"), 1.0 };
    if (code == "4" || code == "6")
        return std::pair { std::string("TWD"), rate(app.rate_TWD_CNY) };
    if (code == "5")
        return std::pair { std::string("USD"), rate(app.rate_USD_CNY) };
    // Callers must handle this case themselves: to_buy goes on to test for the sheet channels, and
    // initPayButton falls back to a rate of 1.
    return std::nullopt;
}

std::string tradeBuyAmount(std::int32_t price, double rate, const std::string& currency)
{
    // The rate is the price of one foreign unit in yuan, so the price is divided by it. Rounding
    // up keeps the amount from falling below the price: 100 at a rate of 7 is 14.28 and becomes
    // "-15 USD".
    const double whole = std::ceil(static_cast<double>(price) / rate);
    // A rate of 0 or an unreadable one gives no sensible amount: show the price.
    const bool sane = std::isfinite(whole) && std::fabs(whole) < std::numeric_limits<int>::max();
    return Fnd::format("-%d %@", sane ? static_cast<int>(whole) : price, currency);
}

}

// The wallet and the yuan channels take their names from the language tables, while the brands are
// the same in any language. An unknown code gives an empty name.
std::string TradeBuyGoodsVC::getPayBtnPayName(const std::string& code)
{
    auto& texts = LanguageManage::shared();
    if (code == "1")
        return tradeBuyTableText(texts.userCenterTextData, 433, "钱包");
    if (code == "2")
        return tradeBuyTableText(texts.payTypeTextData, 19, "支付宝支付");
    if (code == "3")
        return tradeBuyTableText(texts.payTypeTextData, 0, "微信支付");
    if (code == "8")
        return tradeBuyTableText(texts.payTypeTextData, 20, "微信极速支付");
    const std::pair<const char*, const char*> brands[]
        = { { "4", "MyCard" }, { "5", "PayPal" }, { "6", "GASH" }, { "7", "Razer Gold" }, { "51", "UniPin" } };
    for (const auto& [known, name] : brands)
        if (code == known)
            return name;
    return {};
}

// Codes 3 and 8 share an icon. The wallet, code 1, has no entry and gets an empty name, which
// createBtn turns into a null image.
std::string TradeBuyGoodsVC::getPayBtnImgName(const std::string& code)
{
    const std::pair<const char*, const char*> icons[] = { { "2", "recharge_type_6" }, { "3", "recharge_type_5" },
        { "4", "recharge_type_3" }, { "5", "recharge_type_1" }, { "6", "recharge_type_4" }, { "7", "recharge_type_2" },
        { "8", "recharge_type_5" }, { "51", "recharge_type_unipin" } };
    for (const auto& [known, name] : icons)
        if (code == known)
            return name;
    return {};
}

void TradeBuyGoodsVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("购买商品"));
    // Filled before the sheet is built, because its table asks this page for rows taken from these
    // lists.
    m_currencyCodeRazerGoldArray = { "MYR", "SGD", "USD", "THB", "TWD", "HKD", "VND", "IDR" };
    m_currencyCodeUniPinArray = { "IDR", "PHP", "MYR", "BUK", "SGD", "THB", "USD", "VND", "LAK", "BRL" };
    m_payBtnArray.clear();
    // The first channel starts as the chosen one, which matches the row that initPayButton ticks.
    pay_type = 0;
    out_trade_no = Fnd::Str("");
    // A token that stands for this page at the notification centre; dealloc removes the observer
    // by the token's address.
    m_observerOwner = std::make_shared<int>(0);
    std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
    Fnd::NotificationCenter::defaultCenter().addObserver(m_observerOwner, "PayResult", nullptr, [weak](const Fnd::Notification& note) {
        if (auto self = weak.lock())
            self->PayResult(note);
    });
    // initSubview and to_buy dereference goodsModel without a test, so an empty model must be in
    // place before the views are built.
    if (!goodsModel)
        goodsModel = GoodsModel::make();
    initSubview();
    initCurrencyCodeView();
}

void TradeBuyGoodsVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void TradeBuyGoodsVC::dealloc()
{
    // The token is null when the view was never loaded, and then there is no observer to remove.
    if (m_observerOwner)
        Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    // The sheet lives on the navigation controller's view, which outlives the page.
    if (m_currencyCodeView)
        m_currencyCodeView->removeFromSuperview();
    BaseVC::dealloc();
}

void TradeBuyGoodsVC::initSubview()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    const double B = tradeBuyBottomInset();
    const auto& goods = *goodsModel;

    // Ends where the bottom bar begins. With H 812, S 44 and B 34 it starts at 88 and is 610 high,
    // so it ends at 698, the same as 812 - 80 - 34.
    m_mainScroll = UI::ScrollView::make({ 0, S + 44, W, H - (S + 44) - 80 - B });
    view()->addSubview(m_mainScroll);
    addDownView();

    m_mainScroll->addSubview(E::label({ 15, 15, 200, 20 }, "商品信息", Gfx::Font::system(13), 0x999999));
    m_gameImg = UI::ImageView::make(UI::Image::named("bt_place_head"));
    m_gameImg->setFrame({ 15, 35, 135, 75 });
    m_gameImg->layer().setCornerRadius(5);
    m_gameImg->setClipsToBounds(true);
    m_gameImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    // Without a picture address the placeholder set above stays.
    if (!pic.isNil() && !pic.isEmpty())
        m_gameImg->setImageWithURL(pic.utf8(), UI::Image::named("bt_place_head"));
    m_mainScroll->addSubview(m_gameImg);

    m_titleLab = E::label({ 165, 35, W - 180, 40 }, goods.goods_title.utf8(), Gfx::Font::system(16), 0x232323);
    m_titleLab->setNumberOfLines(0);
    m_mainScroll->addSubview(m_titleLab);

    const std::string price = Fnd::format("￥%d", goods.goods_price);
    // The price is measured first because the width P sets both its own left edge, 15 from the
    // right side, and the room left for the game name.
    const double P = ToolClass::getSpaceLabelHeight(Fnd::Json(Fnd::Str(price)), Gfx::Font::system(16), (W - 190) / 2, 0, 0).width;
    m_numLab = UI::Label::make(Gfx::Rect { W - P - 15, 90, P, 20 });
    m_numLab->setFont(Gfx::Font::system(16));
    m_numLab->setTextColor(ToolClass::colorWithHex(0xFF0000));
    m_numLab->setAdjustsFontSizeToFitWidth(true);
    {
        auto text = ToolClass::labelFont(Fnd::Str(price), Gfx::Font::system(10), 1, 0);
        Gfx::TextAttributes digits;
        digits.font = Gfx::Font::system(16);
        // Index 1 skips the ￥ sign, so the larger size goes to the digits alone; the red below
        // covers the sign as well.
        text.addAttributes({ 1, text.length() - 1 }, digits);
        Gfx::TextAttributes red;
        red.color = ToolClass::colorWithHex(0xFF0000);
        text.addAttributes({ 0, text.length() }, red);
        m_numLab->setAttributedText(text);
    }
    m_mainScroll->addSubview(m_numLab);

    const std::string gamename = E::text(goods.gamename.utf8()).utf8();
    // The limit keeps the name off the price. The label starts at 165 and is 10 wider than its
    // text, so it ends at W - P - 25 at most, 10 short of the price.
    const double G
        = ToolClass::getSpaceLabelHeight(Fnd::Json(Fnd::Str(gamename)), Gfx::Font::system(12), W - 200 - P, 0, 0).width;
    m_nameLab = UI::Label::make(Gfx::Rect { 165, 90, G + 10, 20 });
    m_nameLab->setText(Fnd::Str(gamename));
    m_nameLab->setFont(Gfx::Font::system(12));
    m_nameLab->setTextColor(ToolClass::colorWithHex(0x999999));
    m_nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_nameLab->layer().setCornerRadius(10);
    m_nameLab->layer().setBorderWidth(1);
    m_nameLab->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    m_mainScroll->addSubview(m_nameLab);

    auto band = UI::View::make({ 0, 130, W, 5 });
    band->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    m_mainScroll->addSubview(band);
    m_mainScroll->addSubview(E::label({ 15, 135, 200, 50 }, "订单有效支付时间15分钟", Gfx::Font::boldSystem(16), 0xFF0000));

    // The tick and the amount get no parent here. initPayButton puts them on the first row, so
    // they must exist before it is called.
    m_tickImg = UI::ImageView::make(UI::Image::named("qoa_mob_tick2"));
    m_tickImg->setFrame({ W - 40, 15, 20, 20 });
    m_payNumLab = E::label({ W - 245, 15, 200, 20 }, Fnd::format("-%d", goods.goods_price), Gfx::Font::system(16), 0xFF0000,
        Gfx::TextAlignment::Right);

    // 185 is the band's end at 135 plus the heading's 50. The result is the lower edge of the
    // rows, from which the rest is laid out: three channels give 185 + 150 = 335.
    const double Y = initPayButton(185);
    auto band2 = UI::View::make({ 0, Y, W, 5 });
    band2->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    m_mainScroll->addSubview(band2);
    m_mainScroll->addSubview(E::label({ 15, Y + 5, 200, 50 },
        tradeBuyTableText(LanguageManage::shared().homeTextData, 176, "温馨提示"), Gfx::Font::boldSystem(16), 0x232323));

    const char* notes[] = { "1.角色信息已通过APP官方审验；", "2.购买后，登录游戏，选择【购买到的小号】进入游戏查验角色；",
        "3.转移过程仅限小号转移，不存在游戏账号转移或换绑行为，无需担心角色找回；", "4.购买后不支持退货。" };
    double y = Y + 55;
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        const Fnd::Str note = E::text(notes[i]);
        // Measured with the label's own font size and width, as the notes wrap to different
        // heights and y adds them up.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(note), Gfx::Font::system(13), W - 30, 0, 2).height;
        auto label = UI::Label::make(Gfx::Rect { 15, y, W - 30, height });
        label->setNumberOfLines(0);
        label->setTextColor(ToolClass::colorWithHex(0x999999));
        auto text = ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(13), note);
        Gfx::TextAttributes grey;
        grey.color = ToolClass::colorWithHex(0x999999);
        text.addAttributes({ 0, text.length() }, grey);
        if (i == 3) {
            Gfx::TextAttributes red;
            red.color = ToolClass::colorWithHex(0xFF0000);
            // Characters 5 to 9 of the last note are 不支持退货. The range goes by position, so a new
            // wording of that note needs a new range.
            text.addAttributes({ 5, 5 }, red);
        }
        label->setAttributedText(text);
        m_mainScroll->addSubview(label);
        y += height + 5;
    }
    // Known only now, since it depends on the number of channels and the heights of the notes.
    m_mainScroll->setContentSize({ W, y + 20 });

    if (is_showAlert == 1) {
        if (auto navigation = navigationController()) {
            // Laid over the navigation controller's view, so that it covers the navigation bar as
            // well as this page.
            m_ruleView = TradeRuleView2::make(navigation->view()->bounds());
            navigation->view()->addSubview(m_ruleView);
        }
    }
}

void TradeBuyGoodsVC::addDownView()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double B = tradeBuyBottomInset();
    // The bar is B higher than its 80 points of content, so its colour reaches the screen's edge
    // while the button stays above the inset.
    auto bar = UI::View::make({ 0, H - 80 - B, W, 80 + B });
    bar->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(bar);
    std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
    m_payBtn = EditionParts::button({ 38, 20, W - 76, 40 }, weak, [weak] {
        if (auto self = weak.lock())
            self->pay();
    });
    m_payBtn->setTitle(EditionParts::text("确认支付"));
    m_payBtn->setTitleColor(Gfx::Color::whiteColor());
    m_payBtn->titleLabel()->setFont(Gfx::Font::system(18));
    m_payBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_payBtn->layer().setCornerRadius(20);
    bar->addSubview(m_payBtn);
}

// Makes a channel row at the origin; initPayButton then gives it its place, tag and action.
std::shared_ptr<UI::Button> TradeBuyGoodsVC::createBtn(const std::string& name, const std::string& image)
{
    const double W = UI::Screen::main().width();
    auto row = UI::Button::make(Gfx::Rect { 0, 0, W, 50 });
    auto icon = UI::ImageView::make(image.empty() ? nullptr : UI::Image::named(image));
    icon->setFrame({ 15, 13, 24, 24 });
    row->addSubview(icon);
    row->addSubview(EditionParts::label({ 45, 10, 100, 30 }, name, Gfx::Font::system(16), 0x333333));
    auto circle = UI::ImageView::make(UI::Image::named("qoa_tra_untick"));
    // The empty circle has the same frame as m_tickImg, so the tick covers it exactly when it is
    // added to the row.
    circle->setFrame({ W - 40, 15, 20, 20 });
    row->addSubview(circle);
    return row;
}

double TradeBuyGoodsVC::initPayButton(double y)
{
    const double W = UI::Screen::main().width();
    const auto& list = AppDelegate::shared().tradePaySort;
    // A list that is not an array counts as empty: no rows are made and y comes back unchanged.
    const std::size_t count = list.isArray() ? list.size() : 0;
    std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string code = ToolClass::dataChangeString(list[i]);
        auto row = createBtn(getPayBtnPayName(code), getPayBtnImgName(code));
        row->setFrame({ 0, y + 50.0 * static_cast<double>(i), W, 50 });
        // The tag carries the row's index, which to_buy gets back by subtracting payRowTag. The
        // same index is valid for m_payBtnArray and for tradePaySort.
        row->setTag(payRowTag + static_cast<std::int64_t>(i));
        row->addAction([weak](UI::Control& sender, UI::Event*) {
            if (auto self = weak.lock())
                self->to_buy(static_cast<UI::Button&>(sender));
        },
            UI::ControlEventTouchUpInside);
        m_mainScroll->addSubview(row);
        m_payBtnArray.push_back(row);
        // Added after the row and at its top edge, so that the row does not cover it.
        auto line = UI::View::make({ 15, y + 50.0 * static_cast<double>(i), W - 15, 0.5 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        m_mainScroll->addSubview(line);
        // The rest of the loop sets up the default choice and applies to the first row alone.
        if (i != 0)
            continue;
        row->addSubview(m_tickImg);
        row->addSubview(m_payNumLab);
        m_currency_code = "CNY";
        // A channel with a rate brings its own currency, and a sheet channel starts with none
        // until one is picked.
        if (auto rate = tradeBuyRate(code))
            m_currency_code = rate->first;
        else if (code == "7" || code == "51")
            m_currency_code = "";
        // A rate of 1 leaves the price as it is: 100 yuan for channel 2 reads "-100 CNY".
        const double rate = tradeBuyRate(code) ? tradeBuyRate(code)->second : 1.0;
        m_payNumLab->setText(Fnd::Str(tradeBuyAmount(goodsModel->goods_price, rate, m_currency_code)));
    }
    return y + 50.0 * static_cast<double>(count);
}

std::string TradeBuyGoodsVC::selectedCode() const
{
    const auto& list = AppDelegate::shared().tradePaySort;
    // The sign is tested before the cast, as a negative index would turn into a huge one. An index
    // outside the list gives an empty code, which matches none of the channels.
    if (!list.isArray() || pay_type < 0 || static_cast<std::size_t>(pay_type) >= list.size())
        return {};
    return ToolClass::dataChangeString(list[static_cast<std::size_t>(pay_type)]);
}

void TradeBuyGoodsVC::to_buy(UI::Button& row)
{
    // Reverses the tag given in initPayButton; a tag outside the rows is ignored.
    const std::int64_t index = row.tag() - payRowTag;
    if (index < 0 || static_cast<std::size_t>(index) >= m_payBtnArray.size())
        return;
    const auto& target = m_payBtnArray[static_cast<std::size_t>(index)];
    // One tick and one amount label serve the whole list, so adding them to the tapped row takes
    // them off the earlier one.
    target->addSubview(m_tickImg);
    target->addSubview(m_payNumLab);
    // Must be set before selectedCode is called below, because that reads pay_type to find the
    // channel.
    pay_type = static_cast<int>(index);
    m_currency_code = "CNY";
    const std::string code = selectedCode();
    if (auto rate = tradeBuyRate(code)) {
        m_currency_code = rate->first;
        m_payNumLab->setText(Fnd::Str(tradeBuyAmount(goodsModel->goods_price, rate->second, m_currency_code)));
    } else if (code == "7" || code == "51") {
        // A starting currency, in case the sheet is closed without a choice. The label shows the
        // code instead of an amount, as these channels have no rate here.
        m_currency_code = "MYR";
        m_payNumLab->setText(Fnd::Str(m_currency_code));
        setCurrencyCode(code);
    }
}

// --- The currency sheet

const std::vector<std::string>& TradeBuyGoodsVC::currencyList() const
{
    // Looked up anew on each call, so the table's row count, heights and cells follow the selected
    // channel.
    return CurrencyCodeSheet::currenciesFor(selectedCode(), m_currencyCodeRazerGoldArray, m_currencyCodeUniPinArray);
}

void TradeBuyGoodsVC::setCurrencyCode(const std::string& code)
{
    // The table is null when the page had no navigation controller at load time, and then there is
    // no sheet to show.
    if ((code != "7" && code != "51") || !m_payTypeTableView)
        return;
    // The table may still hold the rows of the other sheet channel, 8 against 10 entries, so it is
    // reloaded before it comes into view.
    m_payTypeTableView->reloadData();
    showCurrencyCodeView();
}

void TradeBuyGoodsVC::initCurrencyCodeView()
{
    // The sheet is built on the navigation controller's view. Without a controller its three
    // members stay null, which the methods that open it test for.
    auto navigation = navigationController();
    if (!navigation)
        return;
    std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
    auto sheet = CurrencyCodeSheet::build(*navigation->view(), sharedAs<TradeBuyGoodsVC>(), [weak] {
        if (auto self = weak.lock())
            self->currencyCodeCloseClick();
    });
    m_currencyCodeView = sheet.layer;
    m_selectCurrencyBackgroundView = sheet.panel;
    m_payTypeTableView = sheet.table;
}

void TradeBuyGoodsVC::showCurrencyCodeView()
{
    if (!m_currencyCodeView)
        return;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Shown before the animation starts, or the panel would slide up unseen.
    m_currencyCodeView->setHidden(false);
    // The copy lets the animation hold the panel itself and not the page.
    auto sheet = m_selectCurrencyBackgroundView;
    UI::View::animate(0.25, [sheet, W, H] { sheet->setFrame({ 0, H - CurrencyCodeSheet::height, W, CurrencyCodeSheet::height }); });
}

void TradeBuyGoodsVC::currencyCodeCloseClick()
{
    CurrencyCodeSheet::close({ m_currencyCodeView, m_selectCurrencyBackgroundView, m_payTypeTableView });
}

std::int64_t TradeBuyGoodsVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(currencyList().size());
}

std::optional<double> TradeBuyGoodsVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    const std::size_t count = currencyList().size();
    // The rows share a height of 410: 8 currencies get 51.25 each and 10 get 41. The test for 0
    // avoids a division by zero.
    return count == 0 ? 82.0 : 410.0 / static_cast<double>(count);
}

std::shared_ptr<UI::TableViewCell> TradeBuyGoodsVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return CurrencyCodeSheet::cell(table, indexPath, selectedCode(), currencyList());
}

void TradeBuyGoodsVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& list = currencyList();
    // A negative row becomes a huge number here, so the single comparison below rejects it as
    // well.
    const std::size_t row = static_cast<std::size_t>(indexPath.row);
    if (row < list.size())
        m_currency_code = list[row];
    // Replaces the text on the chosen channel's row, where to_buy has put the label.
    m_payNumLab->setText(Fnd::Str(m_currency_code));
    currencyCodeCloseClick();
}
