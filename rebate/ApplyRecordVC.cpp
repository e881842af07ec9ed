/*
 * Lists the user's rebate applications and leads from a row to its detail page. Building the views
 * comes first, then getDetail asks for the records and applyRecords turns the reply into applyAry,
 * which the table callbacks read by row index. The same request runs again after a login, on pull
 * to refresh and when the detail page reports a cancelled application. Callbacks hold the
 * controller weakly, so a reply that arrives after the page is gone does nothing.
 */
#include "rebate/ApplyRecordVC.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordCell.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/RebateQuestionView.h"

// The views must exist before the request is sent, because applyRecords uses applyTable without a
// null check.
void ApplyRecordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str("申请记录"))));
    applyAry.clear();
    initSubview();
    getDetail();
}

// The detail page hides the bar of the same navigation controller, so it has to be shown again
// each time this page returns.
void ApplyRecordVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Sends the request again, since one that was answered with a demand to log in brought no records.
void ApplyRecordVC::loginSuccess() { getDetail(); }

void ApplyRecordVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    // The content starts below the status bar and a 44-point navigation bar. With a 20-point
    // status bar, top is 64, the tip bar covers 64 to 104 and the table takes the rest of the
    // height.
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The buttons and the refresh header are kept by views this controller owns, so a strong
    // capture in their closures would keep the controller alive for good.
    std::weak_ptr<ApplyRecordVC> weak = sharedAs<ApplyRecordVC>();

    auto service = UI::Button::make(Gfx::Rect { 0, 0, 25, 25 });
    service->setImage(UI::Image::named("bt_mine_link"));
    service->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_service();
        },
        UI::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(service));

    auto tipBar = UI::View::make(Gfx::Rect { 0, top, w, 40 });
    tipBar->setBackgroundColor(ToolClass::colorWithHex(0xE6F3FF));
    view()->addSubview(tipBar);
    auto tip = UI::Label::make(Gfx::Rect { 15, 10, w - 125, 20 });
    tip->setFont(Gfx::Font::system(12));
    tip->setTextColor(ToolClass::colorWithHex(0x198FFF));
    tip->setText(Fnd::Str(DetailTexts::converted(DetailTexts::home(99))));
    tipBar->addSubview(tip);
    // The right edge falls at w - 15, matching the tip's left margin, and the tip label ends at w
    // - 110, two points before the button.
    auto faq = UI::Button::make(Gfx::Rect { w - 108, 5, 93, 30 });
    faq->setBackgroundColor(Gfx::Color::whiteColor());
    faq->layer().setCornerRadius(15);
    faq->layer().setBorderWidth(1);
    faq->layer().setBorderColor(ToolClass::colorWithHex(0x198FFF));
    faq->setTitle(Fnd::Str(DetailTexts::converted(DetailTexts::home(59))));
    faq->titleLabel()->setFont(Gfx::Font::system(12));
    faq->setTitleColor(ToolClass::colorWithHex(0x198FFF));
    // The left inset pushes the title aside for the help icon, which is a subview placed over the
    // button and not part of its own layout.
    faq->setTitleEdgeInsets(Gfx::EdgeInsets { 0, 25, 0, 0 });
    auto help = UI::ImageView::make(Gfx::Rect { 10, 6.5, 18, 17 });
    help->setImage(UI::Image::named("qoa_rebate_help"));
    faq->addSubview(help);
    faq->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_question();
        },
        UI::ControlEventTouchUpInside);
    tipBar->addSubview(faq);

    applyTable = UI::TableView::make(Gfx::Rect { 0, top + 40, w, h - top - 40 }, UI::TableViewStyle::Plain);
    applyTable->setSeparatorColor(Gfx::Color::clear());
    applyTable->setDataSource(weak);
    applyTable->setDelegate(weak);
    // The header is closed right after the request is started, not when the reply comes, so none
    // of the three outcomes in getDetail has to end the refresh.
    applyTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->getDetail();
            self->applyTable->refreshHeader()->endRefreshing();
        }
    }));
    view()->addSubview(applyTable);
}

// A reply goes to applyRecords, the second callback opens the login, and a transport error leaves
// the present rows untouched without a message.
void ApplyRecordVC::getDetail()
{
    std::weak_ptr<ApplyRecordVC> weak = sharedAs<ApplyRecordVC>();
    RebateApi::getApplyRecord(
        0,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyRecords(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ApplyRecordVC::applyRecords(const Fnd::Json& reply)
{
    // The type is tested before text() is read, so a missing or non-text state counts as a
    // refusal. The refusal shows the server's message and returns before the rows are cleared, so
    // the old list stays.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        applyTable->reloadData();
        return;
    }
    applyAry.clear();
    const Fnd::Json& data = reply["data"];
    // An empty array still counts as a list: the table stays visible with no rows and the picture
    // stays hidden. Only data of another type brings up the picture.
    if (data.isArray()) {
        for (const auto& record : data.items())
            applyAry.push_back(ApplyModel::modelWithDict(record));
        applyTable->setHidden(false);
        // The empty picture is made once; rows hide it.
        if (noneImg())
            noneImg()->setHidden(true);
    } else {
        applyTable->setHidden(true);
        if (!noneImg()) {
            const double w = UI::Screen::main().width();
            // The height follows the width at a ratio of 271 to 750, so a 375-point screen gives
            // 135.5.
            auto none = UI::ImageView::make(Gfx::Rect { 0, 180, w, w * 271 / 750 });
            none->setImage(UI::Image::named("qj_none2"));
            view()->addSubview(none);
            setNoneImg(none);
        }
        noneImg()->setHidden(false);
    }
    // Reloading comes after applyAry has its final contents, so the table's row count and the
    // cells agree.
    applyTable->reloadData();
}

void ApplyRecordVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

void ApplyRecordVC::to_question() { RebateQuestionView::showOver(navigationController()); }

std::int64_t ApplyRecordVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(applyAry.size()); }

std::optional<double> ApplyRecordVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return ApplyRecordCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> ApplyRecordVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ApplyRecordCell>(table.dequeueReusableCellWithIdentifier("ApplyRecordCell"));
    if (!cell) {
        cell = ApplyRecordCell::initWithReuseIdentifier("ApplyRecordCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside applyAry returns the cell unfilled instead of reading past the end.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < applyAry.size())
        cell->setCellData(applyAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void ApplyRecordVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= applyAry.size())
        return;
    auto detail = ApplySuccessVC::make();
    // The id is set before the push because the detail page sends its request with it from
    // viewDidLoad.
    detail->setAid(applyAry[static_cast<std::size_t>(indexPath.row)]->apply_id);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
    std::weak_ptr<ApplyRecordVC> weak = sharedAs<ApplyRecordVC>();
    // The detail page calls this after a successful cancel, just before it goes back, so the row's
    // new status is fetched.
    detail->setCancelApplyClick([weak] {
        if (auto self = weak.lock())
            self->getDetail();
    });
}
