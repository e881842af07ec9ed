/*
 * Runs the sign-in page: it loads the days and totals, shows them and sends the day's sign-in.
 * Requests go through onOk, so a handler sees a reply only when it is an ok one and the page still
 * lives. signDataArrived fills signAry and is_signToday first and then calls setViewData, which
 * depends on both. A successful sign-in loads everything again, while a points refresh touches the
 * header alone. The calendar is scrolled by page, counted from its right end.
 */
#include "tasks/SignTaskVC.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tasks/SignCollectionCell.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"
#include "tasks/TaskPointView.h"

#include <algorithm>
#include <string>

UI_REGISTER_CLASS(SignTaskVC)

void SignTaskVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    is_signToday = false;
    signAry.clear();

    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();
    mainScroll = UI::ScrollView::make(view()->bounds());
    mainScroll->setDelegate(std::weak_ptr<UI::ScrollViewDelegate>(weak));
    view()->addSubview(mainScroll);
    // The header comes first, since buildCard places the illustration below headView's frame.
    buildHeader();
    buildCard();

    const double width = view()->bounds().width();
    navView = NavView::make(Gfx::Rect { 0, 0, width, UI::Screen::main().statusBarHeight() + 44 });
    navView->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0));
    navView->limitHeight = 50;
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    navView->shareBtn()->setHidden(true);
    navView->downBtn()->setHidden(true);
    navView->titleLab()->setHidden(false);
    navView->titleLab()->setTextColor(Gfx::Color::whiteColor());
    navView->titleLab()->setText(Fnd::Str("签到"));
    // Added after mainScroll, so the bar stays above the scrolling content.
    view()->addSubview(navView);

    // Comes last, because the reply is written into the views built above.
    getSignData();
}

void SignTaskVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

HTTP::Login SignTaskVC::loginBlock()
{
    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();
    return [weak](const Fnd::Json&) {
        if (auto self = weak.lock())
            self->to_login();
    };
}

HTTP::Success SignTaskVC::onOk(void (SignTaskVC::*handler)(const Fnd::Json& reply))
{
    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();
    return [weak, handler](const Fnd::Json& reply) {
        auto self = weak.lock();
        // A reply that arrives after the page is gone is dropped, its toast included.
        if (!self)
            return;
        if (!TaskReplies::isOk(reply)) {
            TaskReplies::toastMsg(reply);
            return;
        }
        ((*self).*handler)(reply);
    };
}

// A transport error changes nothing, so the page keeps what it last showed.
void SignTaskVC::getSignData() { TaskApi::getSignTaskData(onOk(&SignTaskVC::signDataArrived), loginBlock(), [](const HTTPError&) {}); }

void SignTaskVC::signDataArrived(const Fnd::Json& reply)
{
    const Fnd::Json& data = reply["data"];
    // A reply of the wrong shape leaves the page as it was.
    if (!data.isObject())
        return;
    signAry.clear();
    const Fnd::Json& days = data["sign_list"];
    if (days.isArray()) {
        for (std::size_t i = 0; i < days.size(); ++i) {
            auto day = TaskModel::modelWithDict(days[i]);
            // Must be settled before setViewData, which picks the bubble text and the button
            // picture by it.
            if (day->is_today == 1 && day->is_sign == 1)
                is_signToday = true;
            signAry.push_back(std::move(day));
        }
    }
    setViewData(data);
}

void SignTaskVC::setViewData(const Fnd::Json& data)
{
    const std::string continued = ToolClass::dataChangeString(data["continued_days"]);
    const std::string total = ToolClass::dataChangeString(data["signed_days"]);
    const std::size_t continuedLength = Fnd::Text16::length(continued);
    // Positions count characters: the first five are 已连续签到, then comes the streak number, then six
    // more up to the total, hence 5 and continuedLength + 11. With 3 and 12 days the blue runs are
    // 1 character at 5 and 2 characters at 12.
    Gfx::AttributedText streak = ToolClass::labelColor(Fnd::Str("已连续签到" + continued + "天，累计签到" + total + "天"),
        ToolClass::colorWithHex(0x007AFF), continuedLength, 5);
    Gfx::TextAttributes blue;
    blue.color = ToolClass::colorWithHex(0x007AFF);
    streak.addAttributes({ continuedLength + 11, Fnd::Text16::length(total) }, blue);
    allDayLab->setAttributedText(streak);

    torrAddPointLab->setText(Fnd::Str(DetailTexts::gameDetail(is_signToday ? 42 : 41) + "+" + ToolClass::dataChangeString(data["sign_integral"])));

    const Fnd::Str points(ToolClass::dataChangeString(data["integral"]));
    headView->pointLab->setText(points);
    headView->setPoint(points);

    signBtn->setImage(UI::Image::named(is_signToday ? "qoa_task_sign1" : "qoa_task_sign"));

    signCollect->reloadData();
    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();
    // Once the strip knows its width: the newest five days.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        if (auto self = weak.lock()) {
            // Each reload goes back to the newest page, so the arrows count from there again.
            self->page = 1;
            self->scrollCalendarToPage(false);
        }
    });

    const Fnd::Json& illustration = data["sign_illustration"];
    if (illustration.isObject()) {
        adverView->setHidden(false);
        // Kept for adClick, which needs the page type and parameter when the card is tapped.
        adverDict = illustration;
        adverImg->setImageWithURL(ToolClass::dataChangeString(illustration["illustration_pic"]), UI::Image::named("bt_place_horizon"));
        titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(illustration["title2"])))));
        mainTitleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(illustration["title"])))));
    } else {
        adverView->setHidden(true);
    }
}

void SignTaskVC::scrollCalendarToPage(bool animated)
{
    // Forces the layout after a reload, or contentSize could still be that of the old days.
    signCollect->layoutIfNeeded();
    const double contentWidth = signCollect->contentSize().width;
    // Measured from the right end, where the last days of the reply lie. With content 1260 wide
    // and a strip of 315, page 1 gives 945 and page 4 gives 0.
    signCollect->setContentOffset({ contentWidth - page * signCollect->frame().width(), 0 }, animated);
}

void SignTaskVC::signToday() { TaskApi::userSignToday(onOk(&SignTaskVC::signedIn), loginBlock(), [](const HTTPError&) {}); }

void SignTaskVC::signedIn(const Fnd::Json& reply)
{
    ToolClass::showMessage(
        Fnd::Str(DetailTexts::userCenter(368) + ToolClass::dataChangeString(reply["data"]["integral"]) + DetailTexts::userCenter(89)));
    UserHelper::getUserInfo();
    // Shows the signed picture at once, without waiting for the reply to getSignData.
    signBtn->setImage(UI::Image::named("qoa_task_sign1"));
    getSignData();
}

void SignTaskVC::refreshPoint() { TaskApi::refreshRestOfPoint(onOk(&SignTaskVC::pointsArrived), loginBlock(), [](const HTTPError&) {}); }

void SignTaskVC::pointsArrived(const Fnd::Json& reply)
{
    const Fnd::Str points(ToolClass::dataChangeString(reply["data"]["integral"]));
    headView->pointLab->setText(points);
    headView->setPoint(points);
}

// The left arrow goes towards older days, so it raises page, and it stops at 4.
void SignTaskVC::to_left()
{
    page = std::min(page + 1, 4);
    scrollCalendarToPage(true);
}

void SignTaskVC::to_right()
{
    // Page 1 is the right end of the strip, so the count does not fall below it.
    page = std::max(page - 1, 1);
    scrollCalendarToPage(true);
}

void SignTaskVC::adClick() { JumpToAppointVC::jumpToAppointVC(adverDict["page_type"].str(), adverDict["param"], Fnd::Str("")); }

// The days and totals belong to the user, so a login loads them anew.
void SignTaskVC::loginSuccess() { getSignData(); }

std::int64_t SignTaskVC::numberOfItemsInSection(UI::CollectionView&, std::int64_t) { return static_cast<std::int64_t>(signAry.size()); }

std::shared_ptr<UI::CollectionViewCell> SignTaskVC::cellForItemAtIndexPath(UI::CollectionView& collection, const UI::IndexPath& indexPath)
{
    // The identifier must be the one registered in buildHeader; a cell of another type gives a
    // null pointer.
    auto cell = std::dynamic_pointer_cast<SignCollectionCell>(collection.dequeueReusableCellWithReuseIdentifier("SignCollectionCell", indexPath));
    if (cell && indexPath.item() >= 0 && indexPath.item() < static_cast<std::int64_t>(signAry.size()))
        cell->setTaskModel(signAry[static_cast<std::size_t>(indexPath.item())]);
    return cell;
}

void SignTaskVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // The calendar strip reports to this same delegate, and mainScroll could do so before navView
    // is made; both are ignored.
    if (&scrollView != mainScroll.get() || !navView)
        return;
    const double offset = scrollView.contentOffset().y;
    navView->setNavAlpha(offset);
    navView->titleLab()->setHidden(false);
    // With limitHeight at 50 the title turns from white to dark once the offset passes 15.
    navView->titleLab()->setTextColor(ToolClass::colorWithHex(offset / navView->limitHeight > 0.3 ? 0x333333 : 0xFFFFFF));
}
