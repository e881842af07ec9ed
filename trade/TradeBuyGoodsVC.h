#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GoodsModel;

namespace Fnd {
struct Notification;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
}

// The purchase page "购买商品" of one listing: the listing, one row per trade pay channel
// (AppDelegate::tradePaySort, tags 8000 + i) with the amount in the channel's currency, the
// Razer Gold / UniPin currency sheet, the notes, and "确认支付", which orders the listing on the
// chosen channel and hands the payment over (Alipay client, cashier app, web cashier).
//
// Pay results are taken while an order of this page awaits one, once per order, and only from
// the ways that order pays: the web cashier's payData: or "PayResult", whichever comes first,
// for the web channels; "PayResult" for the cashier app and the express web cashier; the Alipay
// completion of that very order. A success
// calls buySuccess and pushes the success page; a failure toasts "支付失败" and cancels that
// order by its number.
class TradeBuyGoodsVC : public BaseVC,
                        public SDKPayDoVCDelegate,
                        public UI::TableViewDataSource,
                        public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeBuyGoodsVC, BaseVC)

    static constexpr int payRowTag = 8000;

    Fnd::Str out_trade_no; // the number of the last order reply
    Fnd::Str pic;          // the listing's picture
    std::shared_ptr<GoodsModel> goodsModel;
    std::int32_t is_showAlert { 0 }; // 1: the purchase rules overlay first
    // Called once the purchase is paid.
    std::function<void()> buySuccess;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealloc() override;

    // Selects the channel row (a button of m_payBtnArray).
    void to_buy(UI::Button& row);
    void setCurrencyCode(const std::string& code);
    void showCurrencyCodeView();
    void currencyCodeCloseClick();

    // The confirm button: orders on the selected channel.
    void pay();
    void payData(const Fnd::Json& result) override;
    void PayResult(const Fnd::Notification& notification);
    // Cancels the order `orderid` on the server.
    void cancelPay(const Fnd::Str& orderid);

    // The channel table.
    static std::string getPayBtnPayName(const std::string& code);
    static std::string getPayBtnImgName(const std::string& code);

    int pay_type { 0 };
    std::string m_currency_code;
    const std::vector<std::string>& currencyList() const;

    const std::vector<std::shared_ptr<UI::Button>>& payButtons() const { return m_payBtnArray; }
    const std::shared_ptr<UI::Label>& payNumLab() const { return m_payNumLab; }
    const std::shared_ptr<UI::ImageView>& tickImg() const { return m_tickImg; }
    const std::shared_ptr<UI::Button>& payButton() const { return m_payBtn; }
    const std::shared_ptr<UI::View>& currencyCodeView() const { return m_currencyCodeView; }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_payTypeTableView; }
    const std::shared_ptr<UI::View>& ruleView() const { return m_ruleView; }

    // The currency sheet's list.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    // How the awaited order reports its result.
    enum class ResultWay { None, PayDo, Notification, Alipay };

    void initSubview();
    void addDownView();
    double initPayButton(double y);
    std::shared_ptr<UI::Button> createBtn(const std::string& name, const std::string& image);
    void initCurrencyCodeView();
    std::string selectedCode() const;

    // The order request and its hand-off to the channel.
    void order(const std::string& code);
    void handOrderReply(const std::string& code, const Fnd::Json& reply);
    void weixinPay(const Fnd::Json& data);
    // The result of the awaited order; false when no order awaits one that way.
    bool takeResult(ResultWay way);
    void paySucceeded();
    void payFailed();

    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_gameImg;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Label> m_numLab;
    std::shared_ptr<UI::Label> m_payNumLab;
    std::shared_ptr<UI::ImageView> m_tickImg;
    std::shared_ptr<UI::Button> m_payBtn;
    std::vector<std::shared_ptr<UI::Button>> m_payBtnArray;
    std::shared_ptr<UI::View> m_currencyCodeView;
    std::shared_ptr<UI::View> m_selectCurrencyBackgroundView;
    std::shared_ptr<UI::TableView> m_payTypeTableView;
    std::shared_ptr<UI::View> m_ruleView;
    std::vector<std::string> m_currencyCodeRazerGoldArray;
    std::vector<std::string> m_currencyCodeUniPinArray;
    std::shared_ptr<int> m_observerOwner;

    ResultWay m_awaiting { ResultWay::None };
    Fnd::Str m_awaitedOrder;
};
