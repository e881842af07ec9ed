/*
 * Builds the coupon pop-up, then asks the server for the vouchers and reloads the table when they
 * arrive. The table reads m_dataArray, which stays empty until a good reply fills it. The tick has
 * no flag of its own: it is the visibility of the dot m_inView, which closeClick checks before it
 * stores the choice. The claim button also ends in closeClick, so both ways out respect the tick.
 */
#include "home/popups/ZRPopCouponView_1.h"

#include "api/facades/TaskApi.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/popups/PopCouponParts.h"
#include "home/popups/ZRPopCouponView_1Delegate.h"
#include "home/popups/ZRPopCouponView_Cell1.h"

void ZRPopCouponView_1::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.7));
    // Has to come before the request, whose reply handler uses m_couponTableView.
    initSubViews();
    getNewRegPop();
}

void ZRPopCouponView_1::initSubViews()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    std::weak_ptr<ZRPopCouponView_1> weakSelf = sharedAs<ZRPopCouponView_1>();

    m_newUserGiftView = PopCouponParts::addContainer(*this);
    const double bottom = PopCouponParts::addMainPicture(*m_newUserGiftView, "coupon_image_1.png", 426.0 / 342, height / 2.5)->frame().maxY();

    // The side margins of 0.16 and the width of 0.68 centre the list. On a 342 by 800 screen it
    // starts at 320 - 72.42 = 247.58 and is 213 high.
    m_couponTableView = PopCouponParts::addList(*m_newUserGiftView,
        { 0.16 * width, height / 2.5 - 0.34 * width * 426 / 342 / 2, 0.68 * width, 0.5 * width * 426 / 342 });
    m_couponTableView->setDataSource(weakSelf);
    m_couponTableView->setDelegate(weakSelf);

    // Added after the list, so it is drawn over any rows that reach under it. The top uses 0.96
    // and the height 0.97, which makes it end slightly below bottom, by about 1.8 points at a
    // width of 375.
    PopCouponParts::addPicture(
        *m_newUserGiftView, "coupon_image_2.png", { 0.015 * width, bottom - 0.96 * width * 182 / 369, 0.97 * width, 0.97 * width * 182 / 369 });

    // Centred by 0.28 + 0.44 + 0.28. At a width of 338 it is 52.8 high and starts 76.8 above
    // bottom, so it ends 24 above it.
    m_loginButton = UI::Button::make(
        { 0.28 * width, bottom - (0.96 * width * 60 / 169) / 1.5, 0.44 * width, 0.44 * width * 60 / 169 });
    m_loginButton->setImage(UI::Image::named("coupon_image_btn"));
    m_loginButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_login();
    }, UI::ControlEventTouchUpInside);
    m_newUserGiftView->addSubview(m_loginButton);

    auto note = UI::Label::make({ 0, m_loginButton->frame().maxY() - 2, width, 20 });
    note->setText(ZMChineseConvert::languageAutoConvert("注册后优惠券自动发放到账号，可在我的礼券中查看"));
    note->setFont(Gfx::Font::system(screen.fit(12)));
    note->setTextColor(Gfx::Color::whiteColor());
    note->setTextAlignment(Gfx::TextAlignment::Center);
    m_newUserGiftView->addSubview(note);

    // The 20 taken off here is given back by the box's own x, which puts the box at 0.115 of the
    // width.
    auto tickRow = UI::View::make({ 0.115 * width - 20, bottom - 10, 0.77 * width, 50 });
    m_newUserGiftView->addSubview(tickRow);
    auto box = UI::View::make({ 20, 18, 14, 14 });
    box->setBackgroundColor(Gfx::Color::clear());
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(7);
    tickRow->addSubview(box);
    // A margin of 2 on each side centres the 10-point dot in the 14-point ring. It starts hidden,
    // which means not ticked.
    m_inView = UI::View::make({ 2, 2, 10, 10 });
    m_inView->setBackgroundColor(Gfx::Color::whiteColor());
    m_inView->layer().setCornerRadius(5);
    m_inView->setHidden(true);
    box->addSubview(m_inView);
    auto tickText = UI::Label::make({ 41, 0, 0.68 * width, 50 });
    tickText->setText(ZMChineseConvert::languageAutoConvert("放弃领取，不再提示"));
    tickText->setFont(Gfx::Font::system(screen.fit(12)));
    tickText->setTextColor(Gfx::Color::whiteColor());
    tickRow->addSubview(tickText);
    // Added last, so it covers the ring and the start of the text, and a tap on either within its
    // 150 points toggles the tick.
    m_neverButton = UI::Button::make({ 0, 0, 150, 50 });
    m_neverButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->backOutGetClick();
    }, UI::ControlEventTouchUpInside);
    tickRow->addSubview(m_neverButton);

    m_closeButton = PopCouponParts::addCloseButton(*m_newUserGiftView, bottom, weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->closeClick();
    });
}

void ZRPopCouponView_1::getNewRegPop()
{
    std::weak_ptr<ZRPopCouponView_1> weakSelf = sharedAs<ZRPopCouponView_1>();
    TaskApi::getNewRegPop(
        [weakSelf](const Fnd::Json& reply) {
            // If the pop-up has gone, the reply is dropped whole, error message included.
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            const Fnd::Json& list = reply["data"]["coupon_list"];
            // Without an array the rows stay as they were, and the reload shows them again.
            if (list.isArray())
                self->m_dataArray = list;
            self->m_couponTableView->reloadData();
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void ZRPopCouponView_1::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

bool ZRPopCouponView_1::isTicked() const
{
    return !m_inView->isHidden();
}

void ZRPopCouponView_1::backOutGetClick()
{
    // Changes the dot alone; nothing is stored until the pop-up closes.
    m_inView->setHidden(!m_inView->isHidden());
}

void ZRPopCouponView_1::closeClick()
{
    // An unticked close writes nothing, so a "1" stored earlier stays.
    if (isTicked())
        Fnd::UserDefaults::standard().setString(neverKey, Fnd::Str("1"));
    setHidden(true);
    removeFromSuperview();
}

void ZRPopCouponView_1::to_login()
{
    // The delegate is held weakly; if it is gone, the tap merely closes the pop-up.
    if (auto delegate = m_delegate.lock())
        delegate->to_login();
    closeClick();
}

std::int64_t ZRPopCouponView_1::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return PopCouponParts::rowCount(m_dataArray.size());
}

std::shared_ptr<UI::TableViewCell> ZRPopCouponView_1::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The row count comes from PopCouponParts::rowCount, not straight from the array, so indexes
    // past the last voucher are answered with an empty cell. With 2 vouchers, row 2 is already one
    // of these.
    if (row >= m_dataArray.size())
        return PopCouponParts::emptyCell(table);
    auto cell = std::dynamic_pointer_cast<ZRPopCouponView_Cell1>(table.dequeueReusableCellWithIdentifier(ZRPopCouponView_Cell1::reuseIdentifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<ZRPopCouponView_Cell1>(ZRPopCouponView_Cell1::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Set for new and reused cells alike, since a reused one still holds another voucher's
    // contents.
    cell->setCellData(m_dataArray[row]);
    return cell;
}

std::optional<double> ZRPopCouponView_1::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return PopCouponParts::rowHeight();
}

void ZRPopCouponView_1::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
