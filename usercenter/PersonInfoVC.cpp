/*
 * Shows the user's profile rows in a table header, the account-safety rows in the table itself and
 * a logout button in its footer. Data flows one way: getSafeInfo fetches the user, writes the
 * reply into the labels and the row dictionaries, rebuilds safeAry and reloads the table. Edits to
 * the nickname, picture, phone or real name all finish by calling getSafeInfo again, so the
 * server's values end up on screen. A password change instead sets modifyPSD and asks for a new
 * login, after which the screen closes.
 */
#include "usercenter/PersonInfoVC.h"

#include "screenparts/session/UserHelper.h"
#include "account/VerifyRealNameVC.h"
#include "account/bind/BindMobVC.h"
#include "account/cancel/CancelAccountVC.h"
#include "account/password/ModifyLoginPsdVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/services/Camera.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "usercenter/SettingCell.h"

UI_REGISTER_CLASS(PersonInfoVC)

namespace {

constexpr const char* personCellIdentifier = "MineCell";

std::string personText(const TextArrayRef& table, std::size_t index) { return textAt(table, index); }

std::string userCenter(std::size_t index) { return personText(LanguageManage::shared().userCenterTextData, index); }

// The reply fields shown or compared in this file are read through here, so tests such as state
// against "ok" compare strings.
std::string personReplyText(const Fnd::Json& reply, const char* key) { return ToolClass::dataChangeString(reply[key]); }

// The server's "msg" after character conversion, as a toast.
void personToastMsg(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(personReplyText(reply, "msg")))));
}

std::shared_ptr<UI::Label> personHeading(const std::string& text, double width)
{
    auto heading = UI::Label::make({ 20, 0, width - 20, 48 });
    heading->setText(Fnd::Str(text));
    heading->setFont(Gfx::Font::boldSystem(16));
    heading->setTextColor(ToolClass::colorWithHex(0x232323));
    return heading;
}

std::shared_ptr<UI::View> personLine(double y, double width)
{
    auto line = UI::View::make({ 20, y, width - 20, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    return line;
}

// The label starts at x 175, so the width decides its right edge: W - 205 ends at W - 30 in a row
// without an arrow, and W - 220 ends at W - 45, clear of the arrow that starts at W - 30.
std::shared_ptr<UI::Label> personValueLabel(double width)
{
    auto value = UI::Label::make({ 175, 14, width, 20 });
    value->setFont(Gfx::Font::system(12));
    value->setTextColor(ToolClass::colorWithHex(0x999999));
    value->setTextAlignment(Gfx::TextAlignment::Right);
    return value;
}

}

void PersonInfoVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(userCenter(48)));
    // The last argument is not shown to the user here: openSafetyRow compares it to choose the
    // screen, so the two lists of names must match. The second argument is the text the row
    // carries until getSafeInfo has a reply.
    dict1 = SettingCell::rowData("手机绑定", userCenter(52), "BindMobVC");
    dict2 = SettingCell::rowData("实名认证", userCenter(52), "VerifyRealNameVC");
    dict5 = SettingCell::rowData(userCenter(53), "", "ModifyLoginPsdVC");
    dict6 = SettingCell::rowData("账号注销", "", "CancelAccountVC");
    // The rows come before initSubview, which hands the table its data source. getSafeInfo goes
    // last, because its reply writes to the labels, picture and table made there.
    fillSafeAry();
    modifyPSD = 0;
    initSubview();
    getSafeInfo();
}

void PersonInfoVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Sets the order of the rows. Call it after changing a row dictionary and before reloading the
// table, which reads safeAry and not the dictionaries.
void PersonInfoVC::fillSafeAry() { safeAry = Fnd::Json::array({ dict1, dict2, dict5, dict6 }); }

// Makes a 48-high row at the origin; the caller moves it into place and adds the value on the
// right. The line at 47.5 is 0.5 high, so it ends exactly at the row's bottom edge.
std::shared_ptr<UI::Button> PersonInfoVC::createBtn(const Fnd::Str& title, bool noArrow)
{
    const double W = UI::Screen::main().width();
    auto button = UI::Button::make({ 0, 0, W, 48 });
    auto titleLabel = UI::Label::make({ 20, 14, 150, 20 });
    titleLabel->setText(title);
    titleLabel->setFont(Gfx::Font::system(15));
    titleLabel->setTextColor(ToolClass::colorWithHex(0x232323));
    button->addSubview(titleLabel);
    if (!noArrow) {
        auto arrow = UI::ImageView::make({ W - 30, 16, 16, 16 });
        arrow->setImage(UI::Image::named("bt_right"));
        button->addSubview(arrow);
    }
    auto line = UI::View::make({ 20, 47.5, W - 20, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    button->addSubview(line);
    return button;
}

void PersonInfoVC::initSubview()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    auto user = TempData::getuserdata();

    safeTable = UI::TableView::make(view()->bounds(), UI::TableViewStyle::Plain);
    SettingCell::styleTable(*safeTable);
    safeTable->setDataSource(weak);
    safeTable->setDelegate(weak);
    view()->addSubview(safeTable);

    // The height is the sum of the parts: a heading of 48, three rows of 48 (192 so far), a gap of
    // 5 (197) and the second heading of 48, which makes 245. A new row means moving everything
    // under it and raising this number.
    auto header = UI::View::make({ 0, 0, W, 245 });
    header->setBackgroundColor(Gfx::Color::whiteColor());
    header->addSubview(personHeading(userCenter(56), W));
    header->addSubview(personLine(47.5, W));

    auto nameRow = createBtn(Fnd::Str(userCenter(0)), true);
    nameRow->setFrame({ 0, 48, W, 48 });
    auto username = personValueLabel(W - 205);
    // The stored user fills the name labels until the server answers; without a stored user they
    // start empty.
    username->setText(user ? user->username : Fnd::Str());
    nameRow->addSubview(username);
    header->addSubview(nameRow);

    auto nickRow = createBtn(Fnd::Str(userCenter(57)), false);
    nickRow->setFrame({ 0, 96, W, 48 });
    nameLab = personValueLabel(W - 220);
    nameLab->setText(user ? user->user_nickname : Fnd::Str());
    nickRow->addSubview(nameLab);
    // The header belongs to this screen, so the row's handler must not own the screen in return;
    // it locks the weak pointer at the tap instead.
    nickRow->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->modifyName();
    }, UI::ControlEventTouchUpInside);
    header->addSubview(nickRow);

    auto avatarRow = createBtn(Fnd::Str(userCenter(58)), false);
    avatarRow->setFrame({ 0, 144, W, 48 });
    // A side of 30 with a corner radius of 15 gives a circle, and y 9 centres it in the 48-high
    // row. It ends at W - 40, leaving 10 before the arrow.
    headImg = UI::ImageView::make({ W - 70, 9, 30, 30 });
    headImg->layer().setCornerRadius(15);
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_head_color"));
    avatarRow->addSubview(headImg);
    avatarRow->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->chooseImage();
    }, UI::ControlEventTouchUpInside);
    header->addSubview(avatarRow);

    auto gap = UI::View::make({ 0, 192, W, 5 });
    gap->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    header->addSubview(gap);
    auto safety = personHeading(userCenter(59), W);
    safety->setFrame({ 20, 197, W - 20, 48 });
    header->addSubview(safety);
    header->addSubview(personLine(197 + 47.5, W));
    safeTable->setTableHeaderView(header);

    auto footer = UI::View::make({ 0, 0, W, 100 });
    footer->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    exitBtn = UI::Button::make({ 35, 30, W - 70, 44 });
    exitBtn->setBackgroundColor(Gfx::Color::whiteColor());
    exitBtn->layer().setCornerRadius(3);
    exitBtn->layer().setBorderWidth(1);
    exitBtn->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    exitBtn->setTitle(Fnd::Str("退出登录"));
    exitBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    exitBtn->titleLabel()->setFont(Gfx::Font::system(15));
    exitBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->exit();
    }, UI::ControlEventTouchUpInside);
    // Decided once, when the view is built; a later login on this screen does not change it here.
    exitBtn->setHidden(!user);
    footer->addSubview(exitBtn);
    safeTable->setTableFooterView(footer);
}

// Fetches the user and refreshes the header and the safety rows. The reply may come after the
// screen has closed, so the callbacks hold it weakly and then do nothing. When the server wants a
// login, to_login takes over, and loginSuccess runs this request again. A transport error leaves
// the screen as it was.
void PersonInfoVC::getSafeInfo()
{
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    UserApi::getUserInfo(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (personReplyText(reply, "state") == "ok") {
                UserHelper::getUserInfo();
                const Fnd::Json& data = reply["data"];
                const std::string mobile = personReplyText(data, "mobile");
                // An empty number is replaced by the text for an unbound phone, so the row is not
                // left blank.
                self->dict1.set("msg", Fnd::Json(mobile.empty() ? SettingCell::unboundMobileText() : mobile));
                const std::string realName = personReplyText(data, "real_name");
                // A non-empty real name marks the row as verified: it gets another title, shows
                // the name and ID number joined by a comma, and gets type "1", which makes
                // didSelectRowAtIndexPath ignore its taps.
                if (!realName.empty()) {
                    self->dict2.set("title", Fnd::Json(textAt(LanguageManage::shared().bindTextData, 26)));
                    self->dict2.set("msg", Fnd::Json(realName + "," + personReplyText(data, "idcard")));
                    self->dict2.set("type", Fnd::Json("1"));
                }
                self->nameLab->setText(Fnd::Str(personReplyText(data, "user_nickname")));
                self->headImg->setImageWithURL(personReplyText(data, "user_icon"), UI::Image::named("bt_head_color"));
            }
            // Outside the state check, so a reply other than ok also rebuilds and reloads, with
            // the row values unchanged.
            self->fillSafeAry();
            self->safeTable->reloadData();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

std::int64_t PersonInfoVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(safeAry.size()); }

std::shared_ptr<UI::TableViewCell> PersonInfoVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return SettingCell::filledCell(table, personCellIdentifier, safeAry, indexPath.row);
}

void PersonInfoVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // The cast turns a negative row into a huge number, so the single size check below rejects it
    // as well as a row past the end.
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Only rows of type "0" open a screen.
    if (row < safeAry.size() && personReplyText(safeAry[row], "type") == "0")
        openSafetyRow(safeAry[row]);
}

void PersonInfoVC::openSafetyRow(const Fnd::Json& row)
{
    // Each branch below pushes onto this controller, so without one there is nothing to open.
    auto navigation = navigationController();
    if (!navigation)
        return;
    const std::string vc = personReplyText(row, "vc");
    auto user = TempData::getuserdata();
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    if (vc == "BindMobVC") {
        auto bind = BindMobVC::make();
        bind->delegete = weak;
        // "2" needs a stored user whose mobile is neither empty nor nil; a missing user gives "1"
        // like a missing number. The flag and the delegate are set before the push, so the screen
        // has both when it appears.
        bind->flag = Fnd::Str(user && !user->mobile.isEmpty() && !user->mobile.isNil() ? "2" : "1");
        navigation->pushViewController(bind, true);
    } else if (vc == "VerifyRealNameVC") {
        // A second guard beside the row's type: the type follows the last reply, while this looks
        // at the stored user, so a row still at "0" does not open once that user has a real name.
        if (user && !user->real_name.isNil() && !user->real_name.isEmpty())
            return;
        auto verify = VerifyRealNameVC::make();
        navigation->pushViewController(verify, true);
        // Set after the push but within the same call, so it is in place before the user can
        // finish the form.
        verify->bindSuccessClick = [weak] {
            if (auto self = weak.lock())
                self->getSafeInfo();
        };
    } else if (vc == "ModifyLoginPsdVC") {
        auto modify = ModifyLoginPsdVC::make();
        // The delegate brings the result back to modifyLoginPsdSuccess, which starts the new
        // login.
        modify->delegete = weak;
        navigation->pushViewController(modify, true);
    } else if (vc == "CancelAccountVC") {
        navigation->pushViewController(CancelAccountVC::make(), true);
    }
}

void PersonInfoVC::modifyName()
{
    const Fnd::Str prompt(userCenter(60));
    auto alert = UI::AlertController::make(Fnd::Str(""), prompt, UI::AlertControllerStyle::Alert);
    alert->addTextField([prompt](UI::TextField& field) { field.setPlaceholder(prompt); });
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    // The alert owns its action and the action owns the handler, so the handler refers to the
    // alert weakly to avoid a cycle.
    std::weak_ptr<UI::AlertController> weakAlert = alert;
    alert->addAction(UI::AlertAction::make(Fnd::Str(userCenter(61)), UI::AlertActionStyle::Destructive, [weak, weakAlert](UI::AlertAction&) {
        // The alert runs its actions while it holds itself.
        auto alert = weakAlert.lock();
        // Falls back to an empty string if the alert is gone or has no field, so front() is not
        // called on an empty list.
        const Fnd::Str nickname = alert && !alert->textFields().empty() ? alert->textFields().front()->text() : Fnd::Str("");
        // The nickname is copied into the success handler, since the alert and its field may be
        // gone when the reply comes.
        UserApi::changeNickname(nickname,
            [weak, nickname](const Fnd::Json& reply) {
                if (personReplyText(reply, "state") != "ok") {
                    personToastMsg(reply);
                    return;
                }
                // Messages appear even if the screen has closed meanwhile; only the label and the
                // refresh below need it alive.
                ToolClass::showMessage(Fnd::Str("修改成功"));
                if (auto self = weak.lock()) {
                    // Shows the new name at once, without waiting for the refresh, which then
                    // replaces it with the server's value.
                    self->nameLab->setText(nickname);
                    self->getSafeInfo();
                }
            },
            [weak](const Fnd::Json&) {
                if (auto self = weak.lock())
                    self->to_login();
            },
            [](const HTTPError&) { });
    }));
    alert->addAction(UI::AlertAction::make(Fnd::Str(textAt(LanguageManage::shared().searchTextData, 9)), UI::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

void PersonInfoVC::chooseImage()
{
    auto sheet = UI::AlertController::make(Fnd::Str(""), Fnd::Str(userCenter(65)), UI::AlertControllerStyle::ActionSheet);
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    sheet->addAction(UI::AlertAction::make(Fnd::Str(userCenter(66)), UI::AlertActionStyle::Destructive, [weak](UI::AlertAction&) {
        Svc::Camera::shared().present(
            [weak](std::shared_ptr<const Gfx::Image> image, const std::string&) {
                // The camera is dismissed here and in the cancel handler, whether or not this
                // screen still exists, so it closes on both ways out.
                Svc::Camera::shared().dismiss();
                if (auto self = weak.lock(); self && image)
                    self->didPickImage(image);
            },
            [] { Svc::Camera::shared().dismiss(); });
    }));
    sheet->addAction(UI::AlertAction::make(Fnd::Str(userCenter(67)), UI::AlertActionStyle::Destructive, [weak](UI::AlertAction&) {
        Svc::PhotoPickerOptions options;
        // didPickImage takes a single photo, so the picker is limited to one and to still
        // pictures. The result is still checked for an empty list and a null first entry.
        options.maxImagesCount = 1;
        options.allowPickingVideo = false;
        options.allowPickingOriginalPhoto = false;
        Svc::PhotoPicker::shared().present(options,
            [weak](const Svc::PhotoPickResult& result) {
                if (auto self = weak.lock(); self && !result.photos.empty() && result.photos.front())
                    self->didPickImage(result.photos.front());
            },
            [] { });
    }));
    sheet->addAction(UI::AlertAction::make(Fnd::Str(textAt(LanguageManage::shared().searchTextData, 9)), UI::AlertActionStyle::Cancel));
    // On an iPad an action sheet appears as a popover and needs an anchor; here that is the top
    // 300 points of the table, across the full width.
    if (Fnd::DeviceProfile::current().model().starts_with("iPad"))
        sheet->setPopoverAnchor(safeTable, { 0, 0, UI::Screen::main().width(), 300 });
    presentViewController(sheet, true);
}

// Shared end of the camera and the photo picker. The picture is shown at once, before the upload
// ends; after an ok reply getSafeInfo loads the one at the server's address in its place.
void PersonInfoVC::didPickImage(const std::shared_ptr<const Gfx::Image>& image)
{
    headImg->setImage(image);
    // The progress display is shared and does not depend on this screen, so both callbacks dismiss
    // it first, before looking at the reply or the screen. A new way out of the upload has to do
    // the same.
    ProgressHUD::shared().show(Fnd::Str(userCenter(73)));
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    UserApi::changeUsericon(image,
        [weak](const Fnd::Json& reply) {
            ProgressHUD::shared().dismiss();
            if (personReplyText(reply, "state") != "ok") {
                personToastMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str("修改成功"));
            if (auto self = weak.lock())
                self->getSafeInfo();
        },
        [](const HTTPError&) { ProgressHUD::shared().dismiss(); });
}

void PersonInfoVC::exit()
{
    auto alert = UI::AlertController::make(Fnd::Str(textAt(LanguageManage::shared().rechargeTextData, 22)), Fnd::Str(userCenter(45)),
        UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str(textAt(LanguageManage::shared().searchTextData, 9)), UI::AlertActionStyle::Cancel));
    std::weak_ptr<PersonInfoVC> weak = sharedAs<PersonInfoVC>();
    alert->addAction(UI::AlertAction::make(Fnd::Str(textAt(LanguageManage::shared().rechargeTextData, 25)), UI::AlertActionStyle::Default,
        [weak](UI::AlertAction&) {
            // Comes before the weak pointer is locked, so the session ends even if the screen is
            // already gone; only the navigation below depends on it.
            UserHelper::endSession();
            auto self = weak.lock();
            auto navigation = self ? self->navigationController() : nullptr;
            if (!navigation)
                return;
            const long count = static_cast<long>(navigation->viewControllers().size());
            // Goes back two places from the top of the stack. With 4 controllers the target index
            // is 1, with 3 it is 0, the root. With fewer the index would be negative, so that case
            // pops to the root directly.
            if (count < 3)
                navigation->popToRootViewController(true);
            else
                navigation->popToViewControllerAtIndex(count - 3, true);
        }));
    presentViewController(alert, true);
}

void PersonInfoVC::bindSuccess() { getSafeInfo(); }

void PersonInfoVC::modifyLoginPsdSuccess()
{
    // Set before to_login, so loginSuccess can tell this login from one that only has to refresh
    // the page.
    modifyPSD = 1;
    to_login();
}

void PersonInfoVC::loginSuccess()
{
    // After a password change the new login closes the screen, and the return skips the refresh,
    // which is of no use to a page being popped.
    if (modifyPSD == 1) {
        if (auto navigation = navigationController())
            navigation->popToRootViewController(true);
        return;
    }
    getSafeInfo();
}

// Without a login the page has no user to show, so it leaves for the root instead of staying open.
void PersonInfoVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}
