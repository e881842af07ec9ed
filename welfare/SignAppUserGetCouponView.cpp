/*
 * Shows the granted vouchers in a panel over a dimmed background. The subviews are laid out once,
 * at init, from screen fractions, and the panel's list then pulls its rows from this view as data
 * source and delegate. Label and list read the same application-wide array through two small
 * helpers, but the label's number is fixed at build time while the list reads the array on each
 * query. Closing detaches the view, and that detachment also reports the pop-up as gone.
 */
#include "welfare/SignAppUserGetCouponView.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/popups/PopCouponParts.h"
#include "welfare/SignAppUserGetCouponView_Cell1.h"

namespace {

// Returns a reference to the live array, not a copy, so its size may differ from one call to the
// next.
const Fnd::Json& signAppAmounts()
{
    return AppDelegate::shared().vipPopCouponArr;
}

// Anything other than an array counts as zero vouchers, so callers can index below this count
// without checking the type again.
std::size_t signAppAmountCount()
{
    return signAppAmounts().isArray() ? signAppAmounts().size() : 0;
}

}

void SignAppUserGetCouponView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.7));
    initSubViews();
}

void SignAppUserGetCouponView::initSubViews()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    std::weak_ptr<SignAppUserGetCouponView> weakSelf = sharedAs<SignAppUserGetCouponView>();

    m_newUserGiftView = PopCouponParts::addContainer(*this);
    // The lower edge of the main picture anchors the front picture, the note and the close button
    // below.
    const double bottom = PopCouponParts::addMainPicture(*m_newUserGiftView, "signCoupon_1.png", 1262.0 / 980, height / 2.4)->frame().maxY();

    // Title, count and list hang from height / 2.5, less half a scaled picture height. On a 375 x
    // 812 screen the title starts at 324.8 - 82.1 - 60 = 182.7, the count at 222.4 and the list at
    // 259.6. The leading double factor keeps 1262 / 980 from being divided as integers.
    auto title = UI::Label::make({ 0.16 * width, height / 2.5 - 0.34 * width * 1262 / 980 / 2 - 0.16 * width, 0.68 * width, 0.16 * width });
    title->setText(ZMChineseConvert::languageAutoConvert("欢迎使用稳定版APP"));
    title->setFont(Gfx::Font::boldSystem(screen.fit(24)));
    title->setTextColor(ToolClass::colorWithHex(0xFF2200));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    m_newUserGiftView->addSubview(title);

    m_countLabel = UI::Label::make({ 0.16 * width, height / 2.5 - 0.3 * width * 1262 / 980 / 2 - 0.08 * width, 0.68 * width, 0.08 * width });
    m_countLabel->setText(ZMChineseConvert::languageAutoConvert(
        Fnd::format("恭喜获得%d张代金券，可抵扣订单金额", static_cast<int>(signAppAmountCount()))));
    m_countLabel->setFont(Gfx::Font::system(screen.fit(12)));
    m_countLabel->setTextColor(ToolClass::colorWithHex(0xEE5555));
    m_countLabel->setTextAlignment(Gfx::TextAlignment::Center);
    m_newUserGiftView->addSubview(m_countLabel);

    m_couponTableView = PopCouponParts::addList(
        *m_newUserGiftView, { 0.16 * width, height / 2.5 - 0.27 * width * 1262 / 980 / 2, 0.68 * width, 0.6 * width * 1262 / 980 });
    m_couponTableView->setDataSource(weakSelf);
    m_couponTableView->setDelegate(weakSelf);

    const double frontHeight = 0.756 * width * 212 / 810;
    // Added after the list so that it lies in front of it where the two overlap.
    PopCouponParts::addPicture(*m_newUserGiftView, "signCoupon_2.png", { 0.122 * width, bottom - frontHeight, 0.756 * width, frontHeight });

    // The 20-point label is centred 35% of the front picture's height above its lower edge: the
    // -10 is half the label's own height.
    auto note = UI::Label::make({ 0, bottom - 0.35 * frontHeight - 10, width, 20 });
    note->setText(ZMChineseConvert::languageAutoConvert("自动发放到账号，可在我的礼券中查看"));
    note->setFont(Gfx::Font::system(screen.fit(14)));
    note->setTextColor(Gfx::Color::whiteColor());
    note->setTextAlignment(Gfx::TextAlignment::Center);
    m_newUserGiftView->addSubview(note);

    // The view holds the button, so the handler captures a weak pointer; a strong one would form a
    // cycle and keep the view alive.
    m_closeButton = PopCouponParts::addCloseButton(*m_newUserGiftView, bottom, weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->closeClick();
    });
}

void SignAppUserGetCouponView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    // Runs on attaching and on detaching alike: superview() is non-null in the first case and null
    // in the second, so one call serves both directions.
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void SignAppUserGetCouponView::closeClick()
{
    setHidden(true);
    // Detaching triggers didMoveToSuperview, which takes this pop-up off the count; hiding alone
    // would not.
    removeFromSuperview();
}

std::int64_t SignAppUserGetCouponView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return PopCouponParts::rowCount(signAppAmountCount());
}

std::shared_ptr<UI::TableViewCell> SignAppUserGetCouponView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The row number comes from PopCouponParts::rowCount, so the index is checked against the
    // array again here. A negative row turns into a huge unsigned value and is caught by the same
    // test.
    if (row >= signAppAmountCount())
        return PopCouponParts::emptyCell(table);
    auto cell = std::dynamic_pointer_cast<SignAppUserGetCouponView_Cell1>(
        table.dequeueReusableCellWithIdentifier(SignAppUserGetCouponView_Cell1::reuseIdentifier));
    // The cast gives null when there is no cell to reuse, and a new one is made.
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<SignAppUserGetCouponView_Cell1>(SignAppUserGetCouponView_Cell1::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setCellData(Fnd::Json(ToolClass::dataChangeString(signAppAmounts()[row])));
    return cell;
}

std::optional<double> SignAppUserGetCouponView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return PopCouponParts::rowHeight();
}

void SignAppUserGetCouponView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
