/*
 * Builds and sends the application form for one transfer reward level. viewDidLoad draws the title
 * bar and requests the level; an "ok" answer stores the sub-account list and builds the reward
 * block, the role rows and the submit button in initSubview. The sub-account is picked in an
 * overlay that reports back through chooseSubAccount, while server, role name and role ID are
 * typed in. submitInfo sends the fields, and an "ok" answer posts the success notification and
 * pops back. index_id must be set before the view loads.
 */
#include "rebate/ApplyMoveVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "rebate/MoveGameSubAccountView.h"
#include "rebate/MoveGameVC.h"
#include "rebate/TransferRewardBlock.h"
#include "rebate/TransferTitleBar.h"

void ApplyMoveVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    xh_username = Fnd::Str("");
    std::weak_ptr<ApplyMoveVC> weak = sharedAs<ApplyMoveVC>();
    navView = TransferTitleBar::addTo(*view(), 11, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    getApplyInfo();
}

void ApplyMoveVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Runs again on return from the service page, for which to_service had shown the bar.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void ApplyMoveVC::getApplyInfo()
{
    std::weak_ptr<ApplyMoveVC> weak = sharedAs<ApplyMoveVC>();
    GameApi::moveGameSubmitInfo(
        index_id,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyInfoAnswered(reply);
        },
        [](Fnd::Json&&) { }, [](const HTTPError&) { });
}

void ApplyMoveVC::applyInfoAnswered(const Fnd::Json& reply)
{
    // Nothing of the form below the title bar exists until an "ok" answer arrives; another state
    // shows the server's message.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    const Fnd::Json& data = reply["data"];
    // moreNum reads this list. When xh_list is not an array the list stays as it was, empty on the
    // first load, and moreNum shows a message instead of the chooser.
    if (data["xh_list"].isArray())
        subAccountAry.assign(data["xh_list"].items().begin(), data["xh_list"].items().end());
    initSubview(data["reward_provide"], data["info"]);
}

std::shared_ptr<UI::View> ApplyMoveVC::createView(const Fnd::Str& title)
{
    auto row = DetailViews::box(nullptr, { 0, 0, UI::Screen::main().width() - 30, 40 }, 0xFFFFFF);
    row->layer().setCornerRadius(3);
    DetailViews::border(*row, 1, 0xEEEEEE);
    DetailViews::label(row.get(), { 10, 0, 60, 40 }, title, Gfx::Font::system(13), 0x333333);
    return row;
}

std::shared_ptr<UI::TextField> ApplyMoveVC::addField(UI::View& row, double width, const char* placeholder)
{
    auto field = UI::TextField::make(Gfx::Rect { 70, 0, width, 40 });
    field->setFont(Gfx::Font::system(13));
    field->setTextColor(ToolClass::colorWithHex(0x232323));
    if (placeholder)
        field->setPlaceholder(Fnd::Str(DetailTexts::converted(Fnd::Str(placeholder))));
    row.addSubview(field);
    return field;
}

void ApplyMoveVC::initSubview(const Fnd::Json& rewardProvide, const Fnd::Json& info)
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    const double B = S > 20 ? 34 : 0;
    std::weak_ptr<ApplyMoveVC> weak = sharedAs<ApplyMoveVC>();
    navView->setTitle(Fnd::Str(ToolClass::dataChangeString(info["gamename"])));

    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, S + 44, W, H - S - 44 });
    mainScroll->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(mainScroll);

    // The form compares the raw value: a missing "ex_more" still shows the heading.
    const bool requirement = !(info["ex_more"].isText() && info["ex_more"].text().empty());
    // Starts with no height, because the heights come back from TransferRewardBlock::build, which
    // needs this view as its parent.
    rewardView = DetailViews::box(mainScroll.get(), { 0, 0, W, 0 }, 0xFFFFFF);
    const auto heights = TransferRewardBlock::build(*rewardView, 10, info["reward_content"], rewardProvide, requirement, info["ex_more"]);
    rewardView->setFrame({ 0, 0, W, heights.c + heights.p + heights.e + 180 });

    auto role = DetailViews::box(mainScroll.get(), { 0, rewardView->frame().maxY(), W, 300 }, 0xF2F2F2);
    DetailViews::label(role.get(), { 15, 0, 100, 40 }, Fnd::Str(DetailTexts::converted(Fnd::Str("角色信息"))), Gfx::Font::boldSystem(15), 0x232323);
    const char* titles[] = { "当前账号", "选择小号", "角色区服", "角 色 名", "角 色 ID" };
    // Five rows of 40 at a step of 50 from y = 40 end at 280, inside the block's 300.
    double y = 40;
    std::shared_ptr<UI::View> rows[5];
    for (int i = 0; i < 5; ++i) {
        rows[i] = createView(Fnd::Str(DetailTexts::converted(Fnd::Str(titles[i]))));
        rows[i]->setFrame({ 15, y, W - 30, 40 });
        role->addSubview(rows[i]);
        y += 50;
    }
    const double rowWidth = W - 30;
    accText = addField(*rows[0], rowWidth - 80, nullptr);
    // Moves the field 10 to the right of where addField put it and lets it reach the row's right
    // edge.
    accText->setFrame({ 80, 0, rowWidth - 80, 40 });
    accText->setEnabled(false);
    if (auto user = TempData::getuserdata())
        accText->setText(user->username);
    // Starts at 70 and ends at rowWidth - 50, 10 points before the arrow button.
    numText = addField(*rows[1], rowWidth - 120, "小号1");
    // A tap opens the chooser and editing is refused, so the field shows what chooseSubAccount put
    // there and is not typed in.
    numText->shouldBeginEditing = [weak](UI::TextField&) {
        if (auto self = weak.lock())
            self->moreNum();
        return false;
    };
    moreBtn = DetailViews::button(rows[1].get(), { rowWidth - 40, 0, 40, 40 }, Fnd::Str(), Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->moreNum();
    });
    DetailViews::picture(moreBtn.get(), { 5, 12, 16, 16 }, UI::Image::named("bt_down"));
    serverText = addField(*rows[2], rowWidth - 80, "请输入游戏区服");
    nameText = addField(*rows[3], rowWidth - 80, "请输入您的角色名");
    idText = addField(*rows[4], rowWidth - 80, "点击人物头像查询ID");

    auto service = DetailViews::button(mainScroll.get(), { (W - 70) / 2, role->frame().maxY() + 20, 70, 80 }, Fnd::Str(), Gfx::Font::system(11),
        0x999999, [weak] {
            if (auto self = weak.lock())
                self->to_service();
        });
    DetailViews::picture(service.get(), { 5, 0, 60, 60 }, UI::Image::named("qoa_home_service"));
    DetailViews::label(service.get(), { 0, 60, 70, 20 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(54)))), Gfx::Font::system(11),
        0x999999, Gfx::TextAlignment::Center);

    // A child of the page and not of the scroll view, so it stays in place while the form scrolls.
    // It ends 14 + B above the bottom of the screen.
    submitBtn = DetailViews::button(view().get(), { 35, H - 54 - B, W - 70, 40 }, Fnd::Str(DetailTexts::converted(Fnd::Str("已确认信息无误，立即申请"))),
        Gfx::Font::system(15), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->submitInfo();
        });
    submitBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    submitBtn->layer().setCornerRadius(20);
    // The reward view is the three heights + 180, the role block 300 and the service button 20 +
    // 80, together 580 beyond the heights. The remaining 70 + B lets the form scroll clear of the
    // submit button, whose top is 54 + B above the bottom.
    mainScroll->setContentSize({ W, heights.c + heights.p + heights.e + 650 + B });
}

void ApplyMoveVC::moreNum()
{
    if (subAccountAry.empty()) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str("您还未创建游戏角色"))));
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Sized to the navigation controller's view and added there, so it also covers the title bar
    // and the submit button.
    auto chooser = MoveGameSubAccountView::initWithFrameAry(navigation->view()->bounds(), subAccountAry);
    // Weak, so an open chooser does not keep the form alive.
    chooser->delegate = weakAs<ApplyMoveVC>();
    navigation->view()->addSubview(chooser);
}

void ApplyMoveVC::chooseSubAccount(const Fnd::Json& entry)
{
    // The field shows xh_showname but the request carries xh_username, so both have to be taken
    // from the same entry.
    numText->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(entry["xh_showname"])))));
    xh_username = Fnd::Str(ToolClass::dataChangeString(entry["xh_username"]));
}

void ApplyMoveVC::submitInfo()
{
    // The form checks nothing: the server's answer says what is missing.
    auto self = sharedAs<ApplyMoveVC>();
    std::weak_ptr<ApplyMoveVC> weak = self;
    // The success callback holds the form strongly, so an answer that comes after the user has
    // left still posts the notification. The login callback holds it weakly, as a closed form has
    // no login to open.
    GameApi::submitMoveGameApply(
        index_id, Fnd::Str(serverText->text().utf8()), Fnd::Str(nameText->text().utf8()), Fnd::Str(idText->text().utf8()), xh_username,
        [self](Fnd::Json&& reply) { self->submitAnswered(reply); },
        [weak](Fnd::Json&&) {
            if (auto form = weak.lock())
                form->to_login();
        },
        [](const HTTPError&) { });
}

void ApplyMoveVC::submitAnswered(const Fnd::Json& reply)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    // Posted first, whether or not there is a stack to pop. With four pages on the stack the
    // target is index 4 - 3 = 1; with two it is -1, which is why the size is cast to a signed type
    // before subtracting.
    Fnd::NotificationCenter::defaultCenter().post(MoveGameVC::successNotification);
    // Two screens below the form is the transfer page; a shorter stack goes back to its root.
    if (auto navigation = navigationController())
        navigation->popToViewControllerAtIndex(static_cast<long>(navigation->viewControllers().size()) - 3, true);
}

void ApplyMoveVC::to_service()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The service page titles itself in the navigation bar this form hides.
    navigation->setNavigationBarHidden(false, false);
    navigation->pushViewController(ServiceVC::make(), true);
}
