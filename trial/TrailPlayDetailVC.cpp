/*
 * Shows one trial task, with its game, its introduction and its numbered steps with points, and
 * starts the game's download. viewDidLoad builds the frame and requests the task by tid, so tid
 * has to be set beforehand. The reply goes to showTrial, which lays out the steps and hands on the
 * game's data. downGame later builds its model from gameDict and takes either the VIP flow or the
 * direct install link.
 */
#include "trial/TrailPlayDetailVC.h"

#include "api/facades/TaskApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/DownView.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/InstallTexts.h"
#include "screenparts/install/VipDownloadFlow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/lists/TaskCenterCell1.h"
#include "kernel/models/TrialModel.h"
#include "screenparts/router/ScreenOpeners.h"

#include <limits>
#include <string>

namespace {

// Height of one step line; showTrial also moves down by it, so lines follow each other without a
// gap.
constexpr double trialStepHeight = 44;

}

void TrailPlayDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    downBtn = UI::Button::make({ 15, H - 60, W - 30, 44 });
    downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    downBtn->setTitleColor(Gfx::Color::whiteColor());
    downBtn->setTitle(Fnd::Str(InstallTexts::gameDetail(14)));
    std::weak_ptr<TrailPlayDetailVC> weak = sharedAs<TrailPlayDetailVC>();
    // The button belongs to the screen, so its action holds a weak pointer to avoid a cycle.
    downBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->downGame();
    }, UI::ControlEventTouchUpInside);
    view()->addSubview(downBtn);
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // Ends 16 points above the button. With a height of 800 and a status bar of 20 it runs from 64
    // to 724, and the button starts at 740.
    contentView = UI::ScrollView::make({ 0, top, W, H - 76 - top });
    contentView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(contentView);
    trialRow = BaseTableViewCell::makeWithReuseIdentifier<TaskCenterCell1>("TaskCenterCell1");
    trialRow->setFrame({ 0, 10, W, 95 });
    // Hidden until showTrial has data, so a failed request leaves no blank row.
    trialRow->setHidden(true);
    contentView->addSubview(trialRow);
    // Starts 10 below the task row, which ends at 105. The height stays 0 until the text is known.
    introLab = UI::Label::make({ 15, 115, W - 30, 0 });
    introLab->setFont(Gfx::Font::system(13));
    introLab->setTextColor(ToolClass::colorWithHex(0x666666));
    introLab->setNumberOfLines(0);
    contentView->addSubview(introLab);
    getTrialInfo();
}

void TrailPlayDetailVC::getTrialInfo()
{
    std::weak_ptr<TrailPlayDetailVC> weak = sharedAs<TrailPlayDetailVC>();
    // The reply may arrive after the screen has closed, so it is dropped if the weak pointer is
    // empty. A reply without "ok" shows its message and leaves the page as built; the second
    // handler leads to the login, and an HTTP error shows nothing.
    TaskApi::getTrialPlayInfo(tid,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (reply["state"].isText() && reply["state"].text() == "ok")
                self->showTrial(reply["data"]);
            else
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void TrailPlayDetailVC::showTrial(const Fnd::Json& data)
{
    // Anything but an object leaves the page as it was, with the task row still hidden.
    if (!data.isObject())
        return;
    const double W = UI::Screen::main().width();
    auto trial = TrialModel::modelWithDict(data);
    setTitle(Fnd::Str("试玩《" + ZMChineseConvert::languageAutoConvert(trial->gamename.utf8()) + "》"));
    trialRow->setTrialModel(trial);
    trialRow->setHidden(false);
    introLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(data["intro"]))));
    // Measured with a fixed width and no limit on height, so that the wrapped text gets all its
    // lines.
    const double introHeight = introLab->sizeThatFits({ W - 30, std::numeric_limits<double>::max() }).height;
    introLab->setFrame({ 15, 115, W - 30, introHeight });
    // Takes away the lines of an earlier call, so filling the page again does not stack them.
    for (auto& label : stepLabs)
        label->removeFromSuperview();
    stepLabs.clear();
    // With an introduction 40 high the steps start at 165. Three steps end at 297, and the content
    // height becomes 307.
    double y = 115 + introHeight + 10;
    const Fnd::Json& steps = data["task_list"];
    // The array test is part of the condition, so a missing task_list simply gives no lines.
    for (std::size_t i = 0; steps.isArray() && i < steps.size(); ++i) {
        const Fnd::Json& step = steps[i];
        auto title = UI::Label::make({ 15, y, W - 120, trialStepHeight });
        title->setFont(Gfx::Font::system(14));
        title->setTextColor(ToolClass::colorWithHex(0x232323));
        title->setText(ZMChineseConvert::languageAutoConvert(
            Fnd::Str(std::to_string(i + 1) + ". " + ToolClass::dataChangeString(step["title"]))));
        // Starts where the title ends, at W - 105, and leaves a margin of 15 on the right.
        auto points = UI::Label::make({ W - 105, y, 90, trialStepHeight });
        points->setFont(Gfx::Font::boldSystem(14));
        points->setTextColor(ToolClass::colorWithHex(0xFF0000));
        points->setTextAlignment(Gfx::TextAlignment::Right);
        points->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str("+" + ToolClass::dataChangeString(step["points"]) + "积分")));
        contentView->addSubview(title);
        contentView->addSubview(points);
        stepLabs.push_back(title);
        stepLabs.push_back(points);
        y += trialStepHeight;
    }
    contentView->setContentSize({ W, y + 10 });
    // Feeds the later download, as downGame and getDownloadInfo1 read gameDict.
    if (data["game"].isObject())
        setGameDict(data["game"]);
}

void TrailPlayDetailVC::downGame()
{
    // The login comes first; a signed-out user gets no further.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto game = GameModel::modelWithDict(gameDict);
    const std::string appType = ApiFunc::getAppType();
    // Ends without a message for these games, and for any app type other than "200" and "201".
    if (game->client_type == 1 || game->is_ios_lost != 0 || (appType != "200" && appType != "201"))
        return;
    // Stands before the error test, so game_download_error is not looked at here when the app type
    // is VIP.
    if (ApiFunc::isAppTypeVip()) {
        getDownloadInfo1();
        return;
    }
    if (!game->game_download_error.isNil() && !game->game_download_error.isEmpty()) {
        ToolClass::showMessage(game->game_download_error);
        return;
    }
    auto navigation = navigationController();
    // The progress view is added only if the link was accepted; otherwise the method ends here.
    if (!InstallLink::loadHidden(game->game_download_url.utf8(), view(), "trial task"))
        return;
    if (navigation)
        navigation->view()->addSubview(DownView::make(navigation->view()->bounds(), game));
}

void TrailPlayDetailVC::getDownloadInfo1()
{
    auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Game,
        Fnd::Str(ToolClass::dataChangeString(gameDict["gameid"])));
    carrier.queues = false;
    carrier.downBtn = downBtn;
    // The same text viewDidLoad gives the button.
    carrier.okTitle = Fnd::Str(InstallTexts::gameDetail(14));
    // The carrier is moved into the flow, so it must be filled in completely before this call and
    // not used after it.
    VipDownloadFlow::getDownloadInfo1(std::move(carrier));
}

OPEN_SCREEN_WITH(trialDetail, TrailPlayDetailVC, [](std::int32_t tid) -> std::shared_ptr<BaseVC> {
    // Sets tid before handing the screen out, because the request is sent as soon as the view
    // loads.
    auto screen = TrailPlayDetailVC::make();
    screen->setTid(tid);
    return screen;
})
