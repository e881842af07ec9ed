/*
 * Shows one goods entry and sends its order. setDict() stores the entry and builds the page once,
 * while each appearance asks the server for the allowed pay types and passes them to the rows. A
 * pay tap goes by the entry's page type to one of two order methods, which share sendOrder(); the
 * reply then goes to the base page's hand-off with the code chosen at the tap.
 */
#include "vip/PurchaseServiceVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <vector>

void PurchaseServiceVC::viewDidLoad()
{
    VipPayPage::viewDidLoad();
    setTitle(EditionParts::text("支付"));
}

void PurchaseServiceVC::viewWillAppear(bool animated)
{
    VipPayPage::viewWillAppear(animated);
    userVipCenter();
}

// Only the first entry counts: once the page is built, a later call returns without changing the
// goods or the price.
void PurchaseServiceVC::setDict(const Fnd::Json& dict)
{
    if (m_built)
        return;
    m_dict = dict;
    m_pageType = ToolClass::dataChangeString(m_dict["page_type"]);
    m_numCny = ToolClass::dataChangeString(m_dict["jump_target"]);
    m_rows->setPrice(m_numCny);

    using E = EditionParts;
    const double W = UI::Screen::main().width();
    addScrollBody(); // loads the page: viewDidLoad runs here
    m_built = true;

    m_picture = UI::ImageView::make(Gfx::Rect { 15, E::s(16), W - 30, 64 });
    m_picture->setImageWithURL(ToolClass::dataChangeString(m_dict["pic"]), UI::Image::named("bt_place_horizon"));
    m_scrollView->addSubview(m_picture);
    buildPayBlock(*m_scrollView, m_picture->frame().maxY() + E::s(16), E::s(5), false, 0x288DFF, 0x288DFF);
    m_rows->setCanPayTypeShow();
}

// --- The pay types

void PurchaseServiceVC::userVipCenter()
{
    std::weak_ptr<PurchaseServiceVC> weak = sharedAs<PurchaseServiceVC>();
    // A transport error is ignored and leaves the rows as they were; a reply that comes after the
    // page is gone is dropped through the weak pointer.
    UserApi::userVipCenter(
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->takePaySort(reply);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void PurchaseServiceVC::takePaySort(const Fnd::Json& reply)
{
    // A refused reply shows its message and leaves m_listed alone, so the next good reply can
    // still count as the first.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    std::vector<std::string> paySort;
    const Fnd::Json& codes = reply["data"]["pay_sort"];
    // A pay_sort that is not an array leaves the list empty, and that empty list still goes to the
    // rows.
    if (codes.isArray()) {
        for (const auto& code : codes.items())
            paySort.push_back(ToolClass::dataChangeString(code));
    }
    // The first list fills the rows; later ones keep a chosen row while it still stands.
    if (m_listed) {
        m_rows->reloadPaySort(std::move(paySort));
    } else {
        m_rows->setPaySort(std::move(paySort));
        m_listed = true;
    }
}

// --- The order

std::string PurchaseServiceVC::orderCode() const
{
    // A list longer than the page's rows blocks ordering altogether, because both order methods
    // stop on an empty code.
    if (m_rows->paySort().size() > static_cast<size_t>(rowCount))
        return {};
    return m_rows->selectedCode();
}

void PurchaseServiceVC::toPay()
{
    // Any other page type sends nothing.
    if (m_pageType == "vip_center")
        vipPayOrder();
    else if (m_pageType == "coupon")
        couponOrder();
}

void PurchaseServiceVC::vipPayOrder()
{
    // Tested before the real-name gate, so a tap with nothing to order never reaches that gate.
    if (orderCode().empty())
        return;
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    sendOrder(UserApi::userVipPayOrder);
}

void PurchaseServiceVC::couponOrder()
{
    if (!orderCode().empty())
        sendOrder(UserApi::couponPurchase);
}

void PurchaseServiceVC::sendOrder(const OrderCall& call)
{
    // Copied before the request, so choosing another row while it runs cannot change the channel
    // the reply is handed to.
    const std::string code = orderCode();
    auto self = sharedAs<PurchaseServiceVC>();
    std::weak_ptr<PurchaseServiceVC> weak = self;
    // The success handler holds the page strongly, so an accepted order is still handed off after
    // the page has been left. The login handler holds it weakly and does nothing once the page is
    // gone.
    call(Fnd::Str(ToolClass::dataChangeString(m_dict["goods_id"])), Fnd::Str(code), Fnd::Str(m_rows->currencyCode()),
        [self, code](const Fnd::Json& reply) { self->handOff(reply, code); },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}

void PurchaseServiceVC::alipayPaid()
{
    // Only coupon orders end here; the other page types keep the base page's handling.
    if (m_pageType != "coupon") {
        VipPayPage::alipayPaid();
        return;
    }
    back();
    ToolClass::showMessage(EditionParts::text("购买成功"));
}

void PurchaseServiceVC::closeInfoView()
{
    if (!m_infoView)
        return;
    m_infoView->setHidden(true);
    m_infoView->removeFromSuperview();
}
