#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertViewDelegate.h"
#include "vip/VipPayRows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fnd {
struct Notification;
}

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class Label;
class ScrollView;
class TableView;
class View;
}

// The base of the pay pages: the pay rows with their currency sheet, every "PayResult" while
// the page lives and the web pay page's result as toasts, the cashier plug-in question, and an
// order's reply handed to its channel. The navigation bar is hidden while the page shows.
class VipPayPage : public BaseVC, public SDKPayDoVCDelegate, public UI::AlertViewDelegate {
public:
    UI_OBJECT_IDENTITY(VipPayPage, BaseVC)

    static constexpr int firstRowTag = VipPayRows::firstRowTag;
    static constexpr int rowCount = VipPayRows::rowCount;

    // Registers for "PayResult" and loads the rows' currency lists.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // Selects the row with this tag.
    void choseType(int tag) { m_rows->choseType(tag); }
    // Opens the currency sheet for "7" and "51".
    void setCurrencyCode(const std::string& code) { m_rows->setCurrencyCode(code); }
    void showCurrencyCodeView() { m_rows->showCurrencyCodeView(); }
    void currencyCodeCloseClick() { m_rows->currencyCodeCloseClick(); }

    void PayResult(const Fnd::Notification& notification);
    // The web pay page's result ({"state": ...}).
    void payData(const Fnd::Json& data) override;
    // The cashier plug-in question: index 1 ("朕准了") installs the plug-in.
    void alertViewClickedButtonAtIndex(int index);
    void alertViewClickedButtonAtIndex(UI::AlertView&, int index) override { alertViewClickedButtonAtIndex(index); }
    void openSecurityControlFailed();
    // The confirm button's order.
    virtual void toPay() = 0;

    const std::shared_ptr<VipPayRows>& rows() const { return m_rows; }
    const std::string& currencyCode() const { return m_rows->currencyCode(); }
    int choseIndex() const { return m_rows->choseIndex(); }
    const std::vector<std::string>& paySort() const { return m_rows->paySort(); }
    const std::shared_ptr<UI::Button>& payBtn(int index) const { return m_rows->payBtn(index); }
    const std::shared_ptr<UI::Label>& payNumber(int index) const { return m_rows->payNumber(index); }
    const std::shared_ptr<UI::Label>& payLab(int index) const { return m_rows->payLab(index); }
    const std::shared_ptr<UI::View>& currencyCodeView() const { return m_rows->currencyCodeView(); }
    const std::shared_ptr<UI::View>& selectCurrencyBackgroundView() const { return m_rows->selectCurrencyBackgroundView(); }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_rows->payTypeTableView(); }
    const std::string& wxPlugUrl() const { return m_wx_plug_url; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }

protected:
    // How the rows list amounts before a tap; read when the view loads.
    virtual VipPayRows::ListedAmounts listedAmounts() const = 0;
    // The page's own bar over the hidden navigation bar: a title and the back button.
    void addTopBar(const std::string& title, std::uint32_t background, std::uint32_t titleColor,
        std::shared_ptr<const Gfx::Image> backImage);
    // The page's white scroll view from under the navigation bar to the bottom of the screen.
    void addScrollBody();
    // Under a strip of `stripHeight` from `top` in `body`: the heading, the pay rows and the
    // confirm capsule (a gradient from `left` to `right`) 74 above the body's bottom; then the
    // currency sheet over the page.
    void buildPayBlock(UI::View& body, double top, double stripHeight, bool thickLastLines, std::uint32_t left,
        std::uint32_t right);
    // Hands an order's reply for channel `code` to the channel; a paid Alipay order runs
    // alipayPaid().
    void handOff(const Fnd::Json& reply, const std::string& code);
    // A paid Alipay order: closes the page under the membership-opened pop-up.
    virtual void alipayPaid();
    // Whether the page hides the navigation bar while it shows (it draws its own top bar).
    virtual bool hidesNavigationBar() const { return true; }

    std::shared_ptr<VipPayRows> m_rows { VipPayRows::make() };
    std::string m_wx_plug_url;
    std::shared_ptr<UI::Button> m_confirmButton;
    std::shared_ptr<UI::ScrollView> m_scrollView;

private:
    std::shared_ptr<int> m_observerOwner;
};
