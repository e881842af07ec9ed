/*
 * Collects the listing of a game account for sale and sends it, either as a new listing or as a
 * change to an existing one. initSubview builds the rows; a new listing gets its empty picture
 * grid and the rules notice at once, while edit mode waits for getGoodsInfo to fill the fields and
 * build the grid. Taps on fields pass through textFieldShouldBeginEditing, which mostly opens
 * another screen that reports back by callback. containSellAccount checks the form and sends it
 * directly or after a confirming overlay, and sellReply handles the answer. photoAry holds
 * pictures already on the listing, pickerView->selectedPhotos the newly picked ones.
 */
#include "trade/TradeSellAccountVC.h"

#include "api/facades/TradeApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/models/ImageModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountVC.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeFee.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeSellRules.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"

UI_REGISTER_CLASS(TradeSellAccountVC)

namespace {

// Both limits are compared with Fnd::Text16::length, not with the byte count of the UTF-8 text.
constexpr std::size_t serverTextLimit = 12;
constexpr std::size_t priceTextLimit = 5;
constexpr double sellRowHeight = 40;

Fnd::Str sellText(const char* text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text)); }

}

void TradeSellAccountVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(sellText("我要出售"));
    // Created before initSubview, which passes this pointer on to the picture grid.
    photoAry = std::make_shared<std::vector<Fnd::Json>>();
    m_delImgPid.clear();
    initSubview();
}

void TradeSellAccountVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

std::int32_t TradeSellAccountVC::vipLevel() const
{
    // Without a logged-in user the level is 0, which falls under the 5% text in initSubview.
    auto user = TempData::getuserdata();
    return user ? user->vip_level : 0;
}

// Adds a 40 high row to mainScroll, which must exist by then. Type 1 draws the arrow of a row that
// opens another screen. The row doesn't move y on; the caller adds sellRowHeight itself.
std::shared_ptr<UI::View> TradeSellAccountVC::createView(const Fnd::Str& title, int type, double y)
{
    const double width = UI::Screen::main().width();
    auto row = DetailViews::box(mainScroll.get(), { 0, y, width, sellRowHeight }, 0xFFFFFF);
    DetailViews::label(row.get(), { 15, 0, 240, 40 }, title, Gfx::Font::system(14), 0x333333);
    if (type == 1)
        DetailViews::picture(row.get(), { width - 30, 13, 14, 14 }, UI::Image::named("bt_right"));
    // A hairline in the row's last half point: 39.5 + 0.5 = 40.
    DetailViews::box(row.get(), { 15, 39.5, width - 30, 0.5 }, 0xEEEEEE);
    return row;
}

// Makes the right-aligned field of a row. A null placeholder leaves it without a hint; delegated
// sends the question whether editing may begin to textFieldShouldBeginEditing, and the answer is
// no once the screen is gone.
std::shared_ptr<UI::TextField> TradeSellAccountVC::addField(UI::View& row, const Gfx::Rect& frame, const char* placeholder, bool delegated)
{
    auto field = UI::TextField::make(frame);
    field->setFont(Gfx::Font::system(12));
    field->setTextColor(ToolClass::colorWithHex(0x333333));
    field->setTextAlignment(Gfx::TextAlignment::Right);
    if (placeholder)
        field->setPlaceholder(sellText(placeholder));
    if (delegated) {
        std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();
        field->shouldBeginEditing = [weak](UI::TextField& sender) {
            auto self = weak.lock();
            return self ? self->textFieldShouldBeginEditing(sender) : false;
        };
    }
    row.addSubview(field);
    return field;
}

// Places the rows from top to bottom with y as the running offset. mainScroll comes first because
// createView adds to it, and view8 has to be in place before addPickerView, which puts the grid
// under it.
void TradeSellAccountVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double statusBar = UI::Screen::main().statusBarHeight();
    const double bottom = statusBar > 20 ? 34 : 0;
    const bool editing = isEditMode();
    std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();

    // Fills the space between the navigation bar and the submit bar. With a height of 812 and a
    // status bar of 44 it starts at 88 and is 812 - 88 - 80 - 34 = 610 high, ending at 698, where
    // addDownView starts its bar.
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, statusBar + 44, width, height - (statusBar + 44) - 80 - bottom });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(mainScroll);
    addDownView();

    // In edit mode game and account have no arrow, so their fields run to 15 from the edge;
    // otherwise they stop at 30 to leave room for it.
    const double chooserWidth = editing ? 215 : 200;
    double y = 0;
    auto gameRow = createView(sellText("添加游戏"), editing ? 0 : 1, y);
    gameText = addField(*gameRow, { width - 230, 0, chooserWidth, 40 }, "请选择游戏", true);
    y += sellRowHeight;
    auto accountRow = createView(sellText("选择小号"), editing ? 0 : 1, y);
    subAccountText = addField(*accountRow, { width - 230, 0, chooserWidth, 40 }, "请选择小号", true);
    y += sellRowHeight;
    auto serverRow = createView(sellText("游戏区服"), 0, y);
    serverText = addField(*serverRow, { width - 230, 0, 215, 40 }, "请填写区服信息", false);
    y += sellRowHeight;
    auto priceRow = createView(sellText("出售价"), 0, y);
    // Goes through the same gate as the chooser fields, but is let through there and typed in
    // place.
    priceText = addField(*priceRow, { width - 230, 0, 215, 40 }, "不低于6元", true);
    priceText->setKeyboardType(UI::KeyboardType::NumberPad);
    y += sellRowHeight;
    // The text only names the rate; the sum itself comes from TradeFee in caculateMoney, which
    // gets the same vipLevel, so a new rate has to be changed in both places.
    auto moneyRow = createView(sellText(vipLevel() < 2 ? "出售可得（手续费5%，最低5元）" : "出售可得（手续费3%，最低5元）"), 0, y);
    moneyText = addField(*moneyRow, { width - 130, 0, 115, 40 }, nullptr, false);
    // Shows a computed sum, so it takes no input.
    moneyText->setEnabled(false);
    moneyText->setText(Fnd::Str("0.00" + DetailTexts::home(126)));
    y += sellRowHeight;
    DetailViews::box(mainScroll.get(), { 0, y, width, 5 }, 0xEEEEEE);
    y += 5;
    auto titleRow = createView(sellText("标题"), 1, y);
    titleText = addField(*titleRow, { width - 230, 0, 200, 40 }, nullptr, true);
    y += sellRowHeight;
    auto descriptionRow = createView(sellText("商品描述：（选填）"), 1, y);
    desText = addField(*descriptionRow, { width - 230, 0, 200, 40 }, nullptr, true);
    y += sellRowHeight;
    auto passwordRow = createView(sellText("二级密码：（有则必填）"), 1, y);
    // Narrower than the two fields above because its title is longer; the right edge is still 30
    // from the screen's edge.
    passwordText = addField(*passwordRow, { width - 210, 0, 180, 40 }, nullptr, true);
    y += sellRowHeight;
    DetailViews::box(mainScroll.get(), { 0, y, width, 5 }, 0xEEEEEE);
    y += 5;
    // By now y is 8 * 40 + 2 * 5 = 330, so this row ends at 370 and the grid starts at 380.
    view8 = createView(sellText("游戏截图"), 0, y);
    DetailViews::label(view8.get(), { width - 215, 0, 200, 40 }, sellText("3-9张游戏内截图"), Gfx::Font::system(12), 0x999999,
        Gfx::TextAlignment::Right);

    // These are the two fields typed in place; the others are set from code or by another screen.
    for (const auto& field : { serverText, priceText }) {
        field->addAction([weak](UI::Control& sender, UI::Event*) {
            if (auto self = weak.lock())
                self->textFieldDidChange(static_cast<UI::TextField&>(sender));
        }, UI::ControlEventEditingChanged);
    }

    // The grid needs the listing's pictures, so in edit mode it is built when the details arrive,
    // and the rules notice is skipped.
    if (editing) {
        getGoodsInfo();
        return;
    }
    addPickerView(0, 390);
    // Added to the navigation controller's view so that it covers the navigation bar too.
    if (auto navigation = navigationController())
        navigation->view()->addSubview(TradeRuleView1::make(navigation->view()->bounds()));
}

// Builds the grid under view8 for the given number of pictures and replaces an earlier one, as the
// details can be loaded again. contentExtra is the scroll height beyond the grid: 390 covers the
// 380 above it and leaves 10 below.
void TradeSellAccountVC::addPickerView(std::size_t pictures, double contentExtra)
{
    const double width = UI::Screen::main().width();
    // Four columns with 10 taken off each: a 375 wide screen gives 345 / 4 - 10 = 76.25. Kept in a
    // member because QuillFinishChooseClick needs it to work out the height again.
    pickerItemH = (width - 30) / 4 - 10;
    const double gridHeight = TradeSellRules::gridHeight(pickerItemH, pictures);
    if (pickerView)
        pickerView->removeFromSuperview();
    pickerView = QuillImagesView::make({ 15, view8->frame().maxY() + 10, width - 30, gridHeight }, 4, 10, photoAry);
    // The page does the scrolling, so the grid must be as high as its content and mainScroll's
    // content size must follow it.
    pickerView->collectionView->setScrollEnabled(false);
    pickerView->navcDelegate = std::static_pointer_cast<QuillImagesViewDelegate>(sharedAs<TradeSellAccountVC>());
    // Matches the upper bound of 3-9 named in the row above the grid.
    pickerView->maxSelectedCount = 9;
    mainScroll->addSubview(pickerView);
    mainScroll->setContentSize({ width, gridHeight + contentExtra });
}

void TradeSellAccountVC::addDownView()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const bool tall = UI::Screen::main().statusBarHeight() > 20;
    // A status bar above 20 is taken as a screen with a 34 high bottom area: the bar grows from 80
    // to 114 and starts 34 higher, so its button stays clear of that area.
    auto bar = DetailViews::box(view().get(), { 0, height - 80 - (tall ? 34 : 0), width, tall ? 114.0 : 80.0 }, 0xF2F2F2);
    std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();
    auto submit = DetailViews::button(bar.get(), { 38, 20, width - 76, 40 }, sellText("确认出售"), Gfx::Font::system(18), 0xFFFFFF, [weak] {
        if (auto self = weak.lock())
            self->containSellAccount();
    });
    submit->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    submit->layer().setCornerRadius(20);
}

// Loads the listing and fills the form. An answer other than "ok" shows its message and leaves the
// form alone, the second callback leads to the login, and a transport error changes nothing.
void TradeSellAccountVC::getGoodsInfo()
{
    std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();
    TradeApi::getTradeGoodsDetail(m_gid, Fnd::Str(isEditMode() ? "modify" : ""),
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& state = reply["state"];
            if (!state.isText() || state.text() != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            auto goods = GoodsModel::modelWithDict(reply["data"]);
            self->goodsModel = goods;
            self->gameText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(goods->gamename)));
            self->subAccountText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(goods->xh_showname)));
            self->serverText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(goods->server_info)));
            self->titleText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(goods->goods_title)));
            self->desText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(goods->goods_description)));
            self->passwordText->setText(goods->xh_passwd);
            self->priceText->setText(Fnd::Str(Fnd::format("%d", goods->goods_price)));
            // Called directly, as the price is set here from code and not typed by the user.
            self->caculateMoney(goods->goods_price);

            // Rebuilds the two choices from the listing, since the choosers are closed in edit
            // mode. containSellAccount reads chosedGameModel to tell whether a game is set.
            auto game = std::make_shared<GameModel>();
            game->gameid = goods->gameid;
            game->gamename = goods->gamename;
            self->chosedGameModel = game;
            auto account = AccountModel::make();
            account->xh_username = goods->xh_username;
            account->xh_showname = goods->xh_showname;
            self->choseAccountModel = account;

            // A fresh vector, filled before addPickerView: the new grid gets this pointer and
            // takes its height from the count.
            self->photoAry = std::make_shared<std::vector<Fnd::Json>>();
            if (goods->pic_list.isArray())
                for (const auto& picture : goods->pic_list.items())
                    self->photoAry->push_back(picture);
            self->addPickerView(self->photoAry->size(), 430);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Asks for the details again; an "ok" answer overwrites the fields, photoAry and the grid.
void TradeSellAccountVC::loginSuccess() { getGoodsInfo(); }

// Decides what a tap on a field does. The price gets the keyboard; game, account, title,
// description and password open another screen and return false, so the keyboard stays down and
// the text comes back through that screen's callback.
bool TradeSellAccountVC::textFieldShouldBeginEditing(UI::TextField& field)
{
    if (&field == priceText.get())
        return true;
    auto navigation = navigationController();
    std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();
    if (&field == gameText.get()) {
        if (isEditMode()) {
            ToolClass::showMessage(sellText("游戏名无法修改"));
            return false;
        }
        auto chooser = TradeChooseGameVC::make();
        chooser->setChosedGame(chosedGameModel);
        if (navigation)
            navigation->pushViewController(chooser, true);
        // Game and account arrive together and are stored together, so a new game can't remain
        // paired with the account of the previous one.
        chooser->gameClick = [weak](const std::shared_ptr<GameModel>& game, const std::shared_ptr<AccountModel>& account) {
            auto self = weak.lock();
            if (!self || !game || !account)
                return;
            self->gameText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->gamename)));
            self->subAccountText->setText(account->xh_showname);
            self->chosedGameModel = game;
            self->choseAccountModel = account;
        };
        return false;
    }
    if (&field == subAccountText.get()) {
        if (isEditMode()) {
            ToolClass::showMessage(sellText("小号无法修改"));
            return false;
        }
        // The account chooser is given the game's id, name and icon, so a game has to be chosen
        // first.
        if (!chosedGameModel) {
            ToolClass::showMessage(sellText("请先选择游戏"));
            return false;
        }
        auto chooser = TradeChooseSubAccountVC::make();
        chooser->gameid = chosedGameModel->gameid;
        chooser->gamename = chosedGameModel->gamename;
        chooser->gameicon = chosedGameModel->gameicon;
        chooser->chosedAccount = choseAccountModel;
        if (navigation)
            navigation->pushViewController(chooser, true);
        // Replaces the account alone; the game it was listed under stays as it is.
        chooser->chooseSubAccountClikc = [weak](const std::shared_ptr<AccountModel>& account) {
            auto self = weak.lock();
            if (!self || !account)
                return;
            self->subAccountText->setText(account->xh_showname);
            self->choseAccountModel = account;
        };
        return false;
    }
    // One editor serves three fields: 1 for the title, 2 for the description, 3 for the password.
    // Any other field leaves 0 and is simply refused.
    std::int32_t editorType = 0;
    if (&field == titleText.get())
        editorType = 1;
    else if (&field == desText.get())
        editorType = 2;
    else if (&field == passwordText.get())
        editorType = 3;
    if (editorType == 0)
        return false;
    auto editor = TradeSetGoodsTitleOrDesVC::make();
    editor->type = editorType;
    editor->content = field.text();
    if (navigation)
        navigation->pushViewController(editor, true);
    // Points at the tapped field itself, so one callback fits the three fields; the weak reference
    // lets the saved text be dropped if the field is gone.
    std::weak_ptr<UI::TextField> target = std::static_pointer_cast<UI::TextField>(field.sharedView());
    editor->saveClick = [target](const Fnd::Str& text) {
        if (auto edited = target.lock())
            edited->setText(text);
    };
    return false;
}

void TradeSellAccountVC::textFieldDidChange(UI::TextField& field)
{
    if (&field == serverText.get()) {
        // Runs from the limit upwards, so a text of exactly 12 also passes through cutToLimit.
        if (Fnd::Text16::length(field.text().utf8()) >= serverTextLimit)
            field.setText(Fnd::Str(TradeSellRules::cutToLimit(field.text().utf8(), serverTextLimit)));
        return;
    }
    if (&field == priceText.get()) {
        if (Fnd::Text16::length(field.text().utf8()) >= priceTextLimit)
            field.setText(Fnd::Str(TradeSellRules::cutToLimit(field.text().utf8(), priceTextLimit)));
        // Reads the field again after the cut, so the sum belongs to the price on show and not to
        // the longer text typed.
        caculateMoney(ToolClass::floatValue(field.text().utf8()));
    }
}

void TradeSellAccountVC::caculateMoney(double price)
{
    // The level is asked for at each call, so a login in between counts from the next price change
    // on.
    moneyText->setText(Fnd::Str(TradeFee::proceedsText(price, vipLevel()) + DetailTexts::home(126)));
}

void TradeSellAccountVC::QuillImagesViewClick()
{
    // Server and price are the fields edited in place, so one of them is what may hold the
    // keyboard when the grid is tapped.
    serverText->resignFirstResponder();
    priceText->resignFirstResponder();
}

void TradeSellAccountVC::QuillFinishChooseClick()
{
    if (!pickerView)
        return;
    const double width = UI::Screen::main().width();
    // Counts both kinds of pictures: with 2 on the listing and 3 picked, the height is worked out
    // for 5.
    const double gridHeight = TradeSellRules::gridHeight(pickerItemH, photoAry->size() + pickerView->selectedPhotos.size());
    Gfx::Rect frame = pickerView->frame();
    frame.size.height = gridHeight;
    // The outer view and the collection view inside it both need the new height; position and
    // width stay, as just the height of each frame is replaced. The scroll content then grows or
    // shrinks with them.
    pickerView->setFrame(frame);
    Gfx::Rect gridFrame = pickerView->collectionView->frame();
    gridFrame.size.height = gridHeight;
    pickerView->collectionView->setFrame(gridFrame);
    mainScroll->setContentSize({ width, gridHeight + 390 });
}

// Removes a picture that is already on the listing. tag is its index in photoAry; an index outside
// it, a null model or a missing grid is ignored.
void TradeSellAccountVC::QuillDeleteImage(const std::shared_ptr<ImageModel>& model, std::int64_t tag)
{
    if (!model || !pickerView || tag < 0 || static_cast<std::size_t>(tag) >= photoAry->size())
        return;
    // Collects the ids for the modify request, with an underscore before each: removing 12 and
    // then 15 gives "_12_15".
    m_delImgPid += "_" + std::to_string(model->pid);
    photoAry->erase(photoAry->begin() + static_cast<std::ptrdiff_t>(tag));
    auto grid = pickerView->collectionView;
    // The sum plus one is the count before the erase. With 6 old and 3 new pictures, removing an
    // old one gives 3 + 5 + 1 = 9, so the grid was full and is reloaded as a whole instead of
    // animating one cell away.
    if (pickerView->selectedPhotos.size() + photoAry->size() + 1 == pickerView->maxSelectedCount) {
        grid->reloadData();
        return;
    }
    // The final reload refreshes the cells behind the removed one, whose indexes have moved down
    // by one.
    grid->performBatchUpdates([grid, tag] { grid->deleteItemsAtIndexPaths({ UI::IndexPath::forItem(tag, 0) }); },
        [grid](bool) { grid->reloadData(); });
}

// Checks the form, then takes one of two ways: a change is sent at once, a new listing first opens
// the overlay and is sent when that returns its code. Both share the reply and failure handlers.
void TradeSellAccountVC::containSellAccount()
{
    TradeSellRules::Form form;
    form.hasGame = chosedGameModel != nullptr;
    form.server = serverText->text().utf8();
    form.price = priceText->text().utf8();
    form.title = titleText->text().utf8();
    form.pictures = photoAry->size() + (pickerView ? pickerView->selectedPhotos.size() : 0);
    const Fnd::Str failed = TradeSellRules::check(form);
    // A nil result means the form passed; otherwise it is the message to show, and nothing is
    // sent.
    if (!failed.isNil()) {
        ToolClass::showMessage(failed);
        return;
    }
    // Only newly picked pictures are uploaded. Those still in photoAry are already on the listing,
    // and removed ones are reported through m_delImgPid.
    const HTTP::Images pictures(pickerView->selectedPhotos.begin(), pickerView->selectedPhotos.end());
    std::weak_ptr<TradeSellAccountVC> weak = sharedAs<TradeSellAccountVC>();
    auto reply = [weak](const Fnd::Json& answer) {
        // Comes before the weak check, so the progress display goes away even if the screen has
        // closed meanwhile.
        ProgressHUD::shared().dismiss();
        if (auto self = weak.lock())
            self->sellReply(answer);
    };
    // Captures nothing and leaves the form as it is, so the user can submit again.
    auto failure = [](const HTTPError&) { ProgressHUD::shared().dismiss(); };

    if (isEditMode()) {
        ProgressHUD::shared().show(sellText("发布中..."));
        // Game and account come from the loaded listing, not from the form, since they can't be
        // changed here.
        TradeApi::userModifySellAccountInfo(goodsModel->gameid, goodsModel->xh_username, serverText->text(), 2, priceText->text(),
            titleText->text(), desText->text(), pictures, m_gid, Fnd::Str(m_delImgPid), passwordText->text(), reply, failure);
        return;
    }

    auto navigation = navigationController();
    if (!navigation)
        return;
    // A repeated tap replaces the overlay instead of stacking a second one on it.
    if (sellView)
        sellView->removeFromSuperview();
    sellView = TradeContainSellView::make(navigation->view()->bounds(), moneyText->text());
    navigation->view()->addSubview(sellView);
    // The listing as it stood at the tap.
    sellView->containSellClick = [weak, reply, failure, pictures, gameid = chosedGameModel->gameid,
                                     username = choseAccountModel ? choseAccountModel->xh_username : Fnd::Str(),
                                     server = serverText->text(), price = priceText->text(), title = titleText->text(),
                                     description = desText->text(), secondPassword = passwordText->text()](const Fnd::Str& code) {
        // Nothing is published once the screen is gone.
        if (!weak.lock())
            return;
        ProgressHUD::shared().show(sellText("发布中..."));
        TradeApi::userPublishSellAccountInfo(gameid, username, server, 2, price, title, description, code, secondPassword, pictures, reply,
            failure);
    };
}

void TradeSellAccountVC::sellReply(const Fnd::Json& reply)
{
    const Fnd::Json& state = reply["state"];
    if (state.isText() && state.text() == "ok") {
        // The overlay hangs in the navigation controller's view, so popping this screen would not
        // take it away. On a refusal it stays open for another try.
        if (!isEditMode() && sellView) {
            sellView->removeFromSuperview();
            sellView = nullptr;
        }
        ToolClass::showMessage(sellText("提交成功，将于1~2个工作日内完成审核"));
        if (auto navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
    if (state.isText() && state.text() == "no_login") {
        // The stored user is cleared before the login opens, because the server no longer accepts
        // that session; the message is shown first.
        TempData::setuserdata(nullptr);
        JumpToAppointVC::home_to_login();
    }
}
