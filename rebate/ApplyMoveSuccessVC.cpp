/*
 * Loads one submitted transfer application and lays its details out in a scroll view below a
 * self-drawn title bar. viewDidLoad builds the bar and sends the request; an "ok" answer goes
 * through applyDetailAnswered to initSubview, which builds the page from top to bottom, each block
 * placed under the one before. The request's second callback opens the login, and loginSuccess
 * then asks for the detail again, so initSubview may run more than once. index_id has to be set
 * before the view loads.
 */
#include "rebate/ApplyMoveSuccessVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Text16.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "rebate/TransferRewardBlock.h"
#include "rebate/TransferTitleBar.h"

namespace {

std::string moveConverted(const Fnd::Json& value) { return DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(value))); }

}

void ApplyMoveSuccessVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    std::weak_ptr<ApplyMoveSuccessVC> weak = sharedAs<ApplyMoveSuccessVC>();
    // The callbacks of the views hold the page weakly, because the page owns these views and a
    // strong capture would keep both alive.
    navView = TransferTitleBar::addTo(*view(), 12, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    // Added after the title bar, so it lies on top of it. With 9 points above and below its 26 it
    // sits centred in the bar's 44 points.
    auto service = DetailViews::button(view().get(), { W - 50, S + 9, 26, 26 }, Fnd::Str(), Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->to_service();
    });
    service->setImage(UI::Image::named("qoa_h5_service"));
    getApplyDetail();
}

void ApplyMoveSuccessVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The page has its own title bar; viewWillDisappear shows the navigation bar again for
    // whichever page comes next.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void ApplyMoveSuccessVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void ApplyMoveSuccessVC::loginSuccess() { getApplyDetail(); }

void ApplyMoveSuccessVC::getApplyDetail()
{
    std::weak_ptr<ApplyMoveSuccessVC> weak = sharedAs<ApplyMoveSuccessVC>();
    GameApi::applyMoveGameRecordDetail(
        index_id,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyDetailAnswered(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ApplyMoveSuccessVC::applyDetailAnswered(const Fnd::Json& reply)
{
    // isText is asked first, so a missing or non-text state counts as failure, like a text other
    // than "ok". A failed reload leaves the details built before on screen.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(moveConverted(reply["msg"])));
        return;
    }
    initSubview(reply["data"]);
}

std::shared_ptr<UI::Label> ApplyMoveSuccessVC::createLab(const Fnd::Str& text)
{
    auto label = DetailViews::label(nullptr, { 0, 0, 60, 20 }, text, Gfx::Font::system(13), 0x999999, Gfx::TextAlignment::Center);
    label->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    DetailViews::round(*label, 10);
    return label;
}

std::shared_ptr<UI::Label> ApplyMoveSuccessVC::createLab1(const Fnd::Str& text)
{
    return DetailViews::label(nullptr, { 0, 0, (UI::Screen::main().width() - 160) / 2, 20 }, text, Gfx::Font::system(13), 0x333333);
}

Gfx::AttributedText ApplyMoveSuccessVC::periodText(const std::string& timeBetween, std::int64_t endtime, std::int64_t now)
{
    // The end second itself still counts as running: with endtime 100, a now of 100 gives the
    // plain text and 101 the red mark. The mark is 5 characters long and starts where timeBetween
    // ends, counted by Text16::length because the size of the UTF-8 string would count bytes; the
    // mark alone takes 15 of them.
    if (now > endtime)
        return ToolClass::labelColor(Fnd::Str(timeBetween + "（已结束）"), ToolClass::colorWithHex(0xFF0000), 5,
            static_cast<std::int32_t>(Fnd::Text16::length(timeBetween)));
    return Gfx::AttributedText(timeBetween);
}

void ApplyMoveSuccessVC::initSubview(const Fnd::Json& data)
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    std::weak_ptr<ApplyMoveSuccessVC> weak = sharedAs<ApplyMoveSuccessVC>();
    // A second answer replaces the earlier page, otherwise the two would lie over each other.
    if (mainScroll)
        mainScroll->removeFromSuperview();
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, S + 44, W, H - S - 44 });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    // At index 0, beneath the title bar and the service button that viewDidLoad added earlier.
    view()->insertSubview(mainScroll, 0);
    navView->setTitle(Fnd::Str(ToolClass::dataChangeString(data["gamename"])));

    const bool codeReward = data["reward_type"].intValue() == 2;
    headerView = DetailViews::box(mainScroll.get(), { 0, 0, W, 50 }, codeReward ? 0xF2F2F2 : 0xE8F3FF);
    // Cleared because a rebuilt page may be of the other reward type and would keep the button of
    // the removed view.
    copyBtn = nullptr;
    if (codeReward) {
        // Kept without the converted step that the usage text gets, so the code is shown and
        // copied unaltered.
        code = Fnd::Str(ToolClass::dataChangeString(data["card_id"]));
        codeLab = DetailViews::label(headerView.get(), { 15, 0, W - 105, 50 }, Fnd::Str(DetailTexts::home(152) + code.utf8()),
            Gfx::Font::boldSystem(14), 0xFF0000);
        codeLab->setNumberOfLines(0);
        copyBtn = DetailViews::button(headerView.get(), { W - 90, 10, 75, 30 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(153)))),
            Gfx::Font::system(15), 0xFFFFFF, [weak] {
                if (auto self = weak.lock())
                    self->copyPrizeCode();
            });
        copyBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        copyBtn->layer().setCornerRadius(15);
        const std::string usage = DetailTexts::converted(Fnd::Str(DetailTexts::home(154) + "：" + ToolClass::dataChangeString(data["reward_provide"])));
        const double u = ToolClass::getSpaceLabelHeight(Fnd::Json(usage), Gfx::Font::system(13), W - 30, 0, 0).height;
        auto usageLab = DetailViews::label(headerView.get(), { 15, 50, W - 30, u }, Fnd::Str(usage), Gfx::Font::system(13), 0x999999);
        usageLab->setNumberOfLines(0);
        headerView->setFrame({ 0, 0, W, u + 60 });
    } else {
        // The notice's height is measured from the notice itself, at its own size and width.
        const std::string notice = DetailTexts::converted(Fnd::Str(laterNotice));
        const double g = ToolClass::getSpaceLabelHeight(Fnd::Json(notice), Gfx::Font::system(12), W - 40, 0, 0).height;
        codeLab = DetailViews::label(headerView.get(), { 20, 10, W - 40, g }, Fnd::Str(notice), Gfx::Font::system(12), 0x288DFF);
        codeLab->setNumberOfLines(0);
        headerView->setFrame({ 0, 0, W, g + 20 });
    }

    auto heading = DetailViews::label(mainScroll.get(), { 15, headerView->frame().maxY(), 100, 40 },
        Fnd::Str(DetailTexts::converted(Fnd::Str("转游信息"))), Gfx::Font::boldSystem(15), 0x232323);
    // The two value columns share W - 160 as 3 to 2. The rest of the first row is a margin of 15,
    // two pills of 60 and two gaps of 10, so it ends 5 points short of the right edge: at W = 375
    // the columns are 129 and 86 wide and the row ends at 370.
    const double leftWidth = (W - 160) * 3 / 5;
    const double rightWidth = (W - 160) * 2 / 5;
    double rightPillX = 0;
    double y = heading->frame().maxY();
    auto place = [&](std::shared_ptr<UI::Label> label, const Gfx::Rect& frame) {
        label->setFrame(frame);
        mainScroll->addSubview(label);
        return label;
    };
    auto row = [&](const std::string& leftTitle, const std::string& left, double leftGap, const std::string& rightTitle, const std::string& right,
                   double rightGap) {
        auto pill = place(createLab(Fnd::Str(DetailTexts::converted(Fnd::Str(leftTitle)))), { 15, y, 60, 20 });
        auto value = place(createLab1(Fnd::Str(left)), { pill->frame().maxX() + leftGap, y, leftWidth, 20 });
        // Fixed by the first row, 15 + 60 + 10 + 129 = 214 at W = 375. The third row has a left
        // gap of 5 and would put its right pill at 209 without this.
        if (rightPillX == 0)
            rightPillX = value->frame().maxX();
        auto rightPill = place(createLab(Fnd::Str(DetailTexts::converted(Fnd::Str(rightTitle)))), { rightPillX, y, 60, 20 });
        auto rightValue = place(createLab1(Fnd::Str(right)), { rightPill->frame().maxX() + rightGap, y, rightWidth, 20 });
        y += 30;
        return rightValue;
    };
    const auto user = TempData::getuserdata();
    auto total = row("账号", user ? user->username.utf8() : std::string(), 10, "累充", ToolClass::dataChangeString(data["pay_total"]), 10);
    total->setTextColor(ToolClass::colorWithHex(0xFF0000));
    row("小号", moveConverted(data["xh_username"]), 10, "区服", moveConverted(data["servername"]), 5);
    row(DetailTexts::home(124), moveConverted(data["rolename"]), 5, DetailTexts::home(125), moveConverted(data["role_id"]), 5);
    // Rows are 20 high at a step of 30, so the last one ends 10 above y.
    const double rowsBottom = y - 10;
    periodLab = nullptr;
    if (!codeReward) {
        auto pill = place(createLab(Fnd::Str(moveConverted(data["time_tip"]))), { 15, y, 80, 20 });
        periodLab = place(createLab1(Fnd::Str()), { pill->frame().maxX() + 5, y, W - 100, 20 });
        periodLab->setAttributedText(periodText(moveConverted(data["time_between"]), data["endtime"].int64Value(), ToolClass::getCurrentTime()));
    }
    // 15 points below the last line in both cases: the period line ends 30 below rowsBottom, hence
    // 45.
    auto separator = DetailViews::box(mainScroll.get(), { 0, rowsBottom + (codeReward ? 15 : 45), W, 5 }, 0xEEEEEE);

    // Here a missing "ex_more" counts as empty: no requirement block.
    const bool requirement = !moveConverted(data["ex_more"]).empty();
    const auto heights = TransferRewardBlock::build(*mainScroll, separator->frame().maxY() + 10, data["reward_content"], data["reward_provide"],
        requirement, data["ex_more"]);
    mainScroll->setContentSize({ W, heights.c + heights.p + heights.e + 500 + (S > 20 ? 34 : 0) });
}

void ApplyMoveSuccessVC::copyPrizeCode()
{
    // Copies the bare code; the label also carries the home(152) text in front.
    Svc::Pasteboard::general().setString(code);
    ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::userCenter(19)))));
}

void ApplyMoveSuccessVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}
