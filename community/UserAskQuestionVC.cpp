/*
 * Builds a table screen in stages: the table with its empty-state foot view, a header with avatar,
 * level and count card, then a navigation bar laid over them. On appearing it requests the answer
 * invitations; a good reply fills the header through setViewData, becomes QuestionModel rows in
 * the inherited dataAry and reloads the table. The second reply callback leads to to_login, and
 * loginSuccess repeats the request. Taps on the card and the to_myAsk methods end in openLists.
 * Replies write straight into the labels, so viewDidLoad creates them before viewWillAppear sends
 * the request.
 */
#include "community/UserAskQuestionVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/LevelView.h"
#include "community/MyAskQuestionVC.h"
#include "community/QuestionModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/NavView.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <string>

namespace {

// Bridges std::string to the Fnd::Str the converter takes. Server messages and the two counts pass
// through it; the nickname does not.
std::string profileConverted(const std::string& text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

}

void UserAskQuestionVC::viewDidLoad()
{
    UserQuestionListVC::viewDidLoad();
    // Has to come before addHeaderView and initBarManager, which both read the nickname from it
    // and fall back to an empty string when it is null.
    userModel = TempData::getuserdata();
    initSubview();
    addHeaderView();
    // Comes last so that the bar is added after the table and lies on top of it while the content
    // scrolls beneath.
    initBarManager();
}

void UserAskQuestionVC::viewWillAppear(bool animated)
{
    // Calls BaseVC directly, so an override in UserQuestionListVC would not run here. The
    // navigation controller's own bar is then hidden because navView takes its place.
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    getUserAskAndQuestionData();
}

void UserAskQuestionVC::initSubview()
{
    const double w = UI::Screen::main().width();
    std::weak_ptr<UserAskQuestionVC> weak = sharedAs<UserAskQuestionVC>();
    auto& table = tableView();
    table->setFrame(view()->bounds());
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setSeparatorInset(Gfx::EdgeInsets { 0, 15, 0, 15 });
    table->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
    table->setEstimatedRowHeight(140);
    table->setDataSource(weak);
    table->setDelegate(weak);
    // A zero-size footer stands here until applyReply puts footView in its place.
    table->setTableFooterView(UI::View::make(Gfx::Rect {}));
    view()->addSubview(table);

    // Gives the image a 720:260 frame. At w = 360 it is 130 high: the image spans 50 to 180, the
    // note 180 to 230, and the foot view's height of 130 + 100 ends exactly there.
    const double picture = w * 260 / 720;
    footView()->setFrame(Gfx::Rect { 0, 50, w, picture + 100 });
    noneImg()->setFrame(Gfx::Rect { 0, 50, w, picture });
    noneImg()->setImage(UI::Image::named("qj_none3"));
    auto note = UI::Label::make(Gfx::Rect { 15, picture + 50, w - 30, 50 });
    note->setFont(Gfx::Font::system(14));
    note->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    note->setNumberOfLines(0);
    note->setAdjustsFontSizeToFitWidth(true);
    note->setAttributedText(ToolClass::getAttributedStringWithLineSpace(4, 0, Gfx::Font::system(14), Fnd::Str(DetailTexts::userCenter(466))));
    footView()->addSubview(note);
}

void UserAskQuestionVC::addHeaderView()
{
    const double w = UI::Screen::main().width();
    const double s = UI::Screen::main().statusBarHeight();
    // Half the card's width. Counts, captions and tap areas all use it, which keeps the two
    // columns lined up; at w = 375 it is 172.5.
    const double v = (w - 30) / 2;
    std::weak_ptr<UserAskQuestionVC> weak = sharedAs<UserAskQuestionVC>();
    auto header = tableHeader();
    header->setBackgroundColor(Gfx::Color::whiteColor());

    auto band = UI::ImageView::make(Gfx::Rect { 0, 0, w, 258 });
    band->setImage(UI::Image::named("qj_home_bg"));
    header->addSubview(band);

    headImg = UI::ImageView::make(Gfx::Rect { (w - 80) / 2, s + 54, 80, 80 });
    headImg->layer().setBorderWidth(1);
    headImg->layer().setBorderColor(Gfx::Color::whiteColor());
    headImg->layer().setCornerRadius(40);
    headImg->setClipsToBounds(true);
    header->addSubview(headImg);

    const Fnd::Str nickname = userModel ? userModel->user_nickname : Fnd::Str();
    nameLab = UI::Label::make(Gfx::Rect {});
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    nameLab->setFont(Gfx::Font::system(16));
    nameLab->setTextColor(Gfx::Color::whiteColor());
    nameLab->setText(nickname);
    // Name and level badge are centred as one group, so the fitted width d is needed first,
    // measured after font and text are set. With w = 375 and d = 100, x is (375 - 100 - 56.16) / 2
    // = 109.42 and the badge ends at 265.58, leaving 109.42 on the right too. The cap of w - 60
    // keeps room for the 56.16-wide badge beside a long name.
    const double d = std::min(w - 60, nameLab->sizeThatFits({ w - 60, 18 }).width);
    nameLab->setFrame(Gfx::Rect { (w - d - 56.16) / 2, headImg->frame().maxY() + 12, d, 18 });
    header->addSubview(nameLab);

    // Starts 4 above the name because it is 8 taller (26 against 18), which puts both centres 21
    // below the avatar.
    levelView = LevelView::make(Gfx::Rect { nameLab->frame().maxX(), headImg->frame().maxY() + 8, 56.16, 26 });
    header->addSubview(levelView);

    auto card = UI::View::make(Gfx::Rect { 15, nameLab->frame().maxY() + 24, w - 30, 80 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(5);
    card->layer().setShadowColor(ToolClass::colorWithHex(0xCACACA));
    card->layer().setShadowOffset({ 0, 4 });
    card->layer().setShadowOpacity(0.3);
    card->layer().setShadowRadius(3);
    header->addSubview(card);
    auto count = [&](double x) {
        auto label = UI::Label::make(Gfx::Rect { x, 14, v, 30 });
        label->setFont(Gfx::Font::boldSystem(24));
        label->setTextColor(ToolClass::colorWithHex(0x232323));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        card->addSubview(label);
        return label;
    };
    quesLab = count(0);
    ansLab = count(v);
    auto caption = [&](double x, std::size_t text) {
        auto label = UI::Label::make(Gfx::Rect { x, 50, v, 16 });
        label->setFont(Gfx::Font::system(14));
        label->setTextColor(ToolClass::colorWithHex(0x999999));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setText(Fnd::Str(DetailTexts::userCenter(text)));
        card->addSubview(label);
    };
    caption(0, 467);
    caption(v, 468);
    // The buttons are added after the labels, so they lie above them and take taps for a whole
    // half of the card. The handler holds the controller weakly, since the controller's own view
    // tree keeps the button alive and a strong capture would form a cycle.
    auto half = [&](double x, std::int32_t type) {
        auto button = UI::Button::make(Gfx::Rect { x, 0, v, 80 });
        button->addTarget(weak, [weak, type] {
            if (auto self = weak.lock())
                self->openLists(type);
        }, UI::ControlEventTouchUpInside);
        card->addSubview(button);
    };
    half(0, 0);
    half(v, 1);

    tipLab = UI::Label::make(Gfx::Rect { 15, card->frame().maxY(), w - 30, 60 });
    tipLab->setFont(Gfx::Font::boldSystem(16));
    tipLab->setTextColor(ToolClass::colorWithHex(0x232323));
    header->addSubview(tipLab);
    // showTip writes to tipLab, so it cannot run before the label exists.
    showTip(464);

    auto line = UI::View::make(Gfx::Rect { 15, tipLab->frame().maxY(), w - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    header->addSubview(line);

    // The height follows from the stacked frames and is set before the table receives the header.
    // With a status bar of 20, the avatar ends at 154, the name at 184, the card at 288, the tip
    // at 348 and the line at 348.5.
    header->setFrame(Gfx::Rect { 0, 0, w, line->frame().maxY() });
    tableView()->setTableHeaderView(header);
}

void UserAskQuestionVC::initBarManager()
{
    const double w = UI::Screen::main().width();
    std::weak_ptr<UserAskQuestionVC> weak = sharedAs<UserAskQuestionVC>();
    navView = NavView::make(Gfx::Rect { 0, 0, w, UI::Screen::main().statusBarHeight() + 44 });
    // Starts fully transparent over the picture; scrollViewDidScroll then passes the scroll offset
    // to setNavAlpha.
    navView->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0));
    navView->setTitle(userModel ? userModel->user_nickname : Fnd::Str());
    navView->limitHeight = 250;
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    navView->shareBtn()->setHidden(true);
    navView->downBtn()->setHidden(true);
    view()->addSubview(navView);
}

void UserAskQuestionVC::showTip(std::size_t text)
{
    // Colour, 5 and 10 are the same whichever text is passed, so a new text has to suit them too.
    tipLab->setAttributedText(ToolClass::labelColor(Fnd::Str(DetailTexts::userCenter(text)), ToolClass::colorWithHex(0x288DFF), 5, 10));
}

void UserAskQuestionVC::getUserAskAndQuestionData()
{
    std::weak_ptr<UserAskQuestionVC> weak = sharedAs<UserAskQuestionVC>();
    // HTTP errors are ignored by the last callback, so the screen keeps what it shows. The weak
    // locks let an answer that arrives after the screen is gone pass without effect.
    CommunityApi::inviteAnswer(
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyReply(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void UserAskQuestionVC::applyReply(const Fnd::Json& reply)
{
    if (reply["state"].isText() && reply["state"].text() == "ok") {
        // Cleared on success alone: a refused reply shows its message and leaves the previous rows
        // in place. Without the clear, a repeated request would append the list again.
        dataAry().clear();
        const Fnd::Json& data = reply["data"];
        setViewData(data["community_info"]);
        const Fnd::Json& list = data["answer_invite_list"];
        if (list.isArray()) {
            for (const auto& item : list.items()) {
                auto question = QuestionModel::modelWithDict(item);
                // The line count is worked out here and kept in the model before the row is
                // stored.
                question->question_line = getLine(*question);
                dataAry().emplace_back(std::shared_ptr<BaseModel>(question));
            }
            showTip(464);
        } else {
            showTip(465);
            tableView()->setTableFooterView(footView());
        }
    } else {
        ToolClass::showMessage(Fnd::Str(profileConverted(ToolClass::dataChangeString(reply["msg"]))));
    }
    tableView()->reloadData();
}

void UserAskQuestionVC::loginSuccess() { getUserAskAndQuestionData(); }

void UserAskQuestionVC::setViewData(const Fnd::Json& info)
{
    // Without an info object the header keeps the values it had.
    if (!info.isObject())
        return;
    headImg->setImageWithURL(info["user_icon"].text(), UI::Image::named("bt_head_color"));
    const Fnd::Str nickname = info["user_nickname"].str();
    nameLab->setText(nickname);
    navView->setTitle(nickname);
    levelView->setLevel(info["user_level"].intValue());
    quesLab->setText(Fnd::Str(profileConverted(info["question_verify_count"].description())));
    ansLab->setText(Fnd::Str(profileConverted(info["answer_verify_count"].description())));
}

// The types match the card's halves: 0 for the side with quesLab, 1 for the side with ansLab.
void UserAskQuestionVC::to_myAsk1() { openLists(0); }

void UserAskQuestionVC::to_myAsk2() { openLists(1); }

void UserAskQuestionVC::openLists(std::int32_t type)
{
    auto lists = MyAskQuestionVC::make();
    // Id and type are set before the push, so the new screen has them when it appears. Without a
    // user model the id is 0.
    lists->setUid(userModel ? userModel->uid : 0);
    lists->setType(type);
    if (auto navigation = navigationController())
        navigation->pushViewController(lists, true);
}

void UserAskQuestionVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // The table's delegate is set in initSubview, before initBarManager makes the bar, so a scroll
    // callback in between would find navView null.
    if (navView)
        navView->setNavAlpha(scrollView.contentOffset().y);
}
