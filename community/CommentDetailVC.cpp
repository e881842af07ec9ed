/*
 * Shows one comment with its paged replies and lets the user like, answer and open a writer's
 * page. viewDidLoad builds the table and asks for the comment; the first good answer builds the
 * header, bottom bar and input bar, then asks for replies, so those views are null until then.
 * Reply requests pass through the gate in paging, which issues a ticket and later decides whether
 * the answer still counts. replyAry feeds the table and can be emptied before the table reloads,
 * so row lookups check their range. Callbacks hold the screen weakly and do nothing once it is
 * gone.
 */
#include "community/CommentDetailVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "screenparts/comments/LevelView.h"
#include "community/PagingControls.h"
#include "community/ReplyCommentCell.h"
#include "screenparts/comments/SendReplyView.h"
#include "screenparts/comments/TypingLimit.h"
#include "community/UserHomepageVC.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/DetailPageParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cstdlib>

UI_REGISTER_CLASS(CommentDetailVC)

namespace {

constexpr const char* replyCellIdentifier = "ReplyCommentCell";

std::string detailText(std::size_t index) { return DetailTexts::userCenter(index); }

std::shared_ptr<const Gfx::Image> detailImage(const char* name) { return UI::Image::named(name); }

// Height of the picture block by rows of three, capped at two rows: no pictures give 0, 1 to 3
// give 90, 4 or more give 180. A pics value that is not an array counts as none.
double pictureAreaHeight(const CommentModel& comment)
{
    const std::size_t count = comment.pics.isArray() ? comment.pics.size() : 0;
    return count == 0 ? 0 : count <= 3 ? 90 : 180;
}

// Measures the text with the same font, width and spacing values that initSubview gives contentLab
// (20 points of margin on both sides, hence minus 40). Change one without the other and the text
// is cut off or leaves a gap.
double detailContentHeight(const CommentModel& comment)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(comment.content), Gfx::Font::system(14), UI::Screen::main().width() - 40, 0.5, 1).height;
}

}

double CommentDetailVC::headerHeight(const CommentModel& comment)
{
    return detailContentHeight(comment) + 20 + pictureAreaHeight(comment) + 105;
}

void CommentDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    // A status bar taller than 20 is taken as the sign of a screen with a bottom inset, for which
    // 34 points are kept free. addBottomView derives the same value for the input bar.
    const double N = S > 20 ? 34 : 0;
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    rid = Fnd::Str("");
    paging.page = 1;

    auto backBtn = UI::Button::make({ 10, 20, 50, 44 });
    auto backImg = UI::ImageView::make({ 0, 12, 20, 20 });
    backImg->setImage(detailImage("bt_back"));
    backBtn->addSubview(backImg);
    backBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->back();
    }, UI::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(backBtn));

    // Registered before the input bar exists; keyboardChangeFrame returns early until
    // addBottomView has run.
    Fnd::NotificationCenter::defaultCenter().addObserver(weak, UI::Keyboard::willChangeFrameNotification, nullptr,
        [weak](const Fnd::Notification& notification) {
            if (auto self = weak.lock())
                self->keyboardChangeFrame(notification);
        });

    // Fills the space between the navigation bar (44 below the status bar) and the 50-high bottom
    // bar. For a height of 812 and a status bar of 44 it starts at 88 and is 812 - 88 - 50 - 34 =
    // 640 high.
    replyTable = UI::TableView::make({ 0, S + 44, W, H - (S + 44) - 50 - N });
    replyTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    replyTable->setRowHeight(89);
    replyTable->setEstimatedRowHeight(0);
    replyTable->setEstimatedSectionHeaderHeight(0);
    replyTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    replyTable->setDataSource(std::weak_ptr<UI::TableViewDataSource>(sharedAs<CommentDetailVC>()));
    replyTable->setDelegate(std::weak_ptr<UI::TableViewDelegate>(sharedAs<CommentDetailVC>()));
    // Hands over the two loaders as member pointers: the whole comment and the next page of
    // replies. It must come before the first request, because replyPageArrived uses loadMore
    // without a null check.
    PagingControls::install(sharedAs<CommentDetailVC>(), *replyTable, &CommentDetailVC::getCommentDetail, &CommentDetailVC::getReply);
    auto footer = UI::View::make();
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    replyTable->setTableFooterView(footer);
    view()->addSubview(replyTable);

    getCommentDetail();
}

// Keyboard avoidance is switched off because this screen moves its input bar itself in
// keyboardChangeFrame; both at once would shift the content twice. fingerTapped closes an input
// bar left open on an earlier visit and is harmless on the first, when the bar is not built yet.
void CommentDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
    fingerTapped();
}

// The avoidance object is shared by the whole app, so the switch made in viewWillAppear has to be
// undone here or other screens would stay without it.
void CommentDetailVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

void CommentDetailVC::loginSuccess() { getReply(); }

// Loads the comment and, through detailArrived, its replies. A refused answer shows its message
// and keeps what is on screen; a transport error is silent. The table reloads after either kind of
// answer, which also brings it back in step with a replyAry that detailArrived has just emptied.
void CommentDetailVC::getCommentDetail()
{
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    CommunityApi::getCommentDetail(cid,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (DetailPageParts::replyOk(reply))
                self->detailArrived(reply["data"]);
            else
                DetailPageParts::toast(DetailPageParts::replyMsg(reply));
            self->replyTable->reloadData();
        },
        [](const HTTPError&) { });
}

// Order matters here: the model is set first because initSubview reads it, and initSubview creates
// msgLab, timeLab and commentNumLab, which the lines below fill. Later calls reuse those views and
// only rewrite the title, counts and time; the text, pictures and writer stay as first built.
void CommentDetailVC::detailArrived(const Fnd::Json& data)
{
    replyAry.clear();
    setTitle(Fnd::Str(ToolClass::dataChangeString(data["gamename"])));
    commentNewModel = CommentModel::modelWithDict(data);
    if (!headView)
        initSubview();
    showCounts();
    commentNumLab->setText(Fnd::Str(Fnd::format("%d", commentNewModel->reply_count)));
    commentNumLab->setHidden(commentNewModel->reply_count == 0);
    // The table may not have asked for its section header yet, so it is built here to make sure
    // scanLab exists before its text is set.
    if (!scanView)
        viewForHeaderInSection(*replyTable, 0);
    scanLab->setText(Fnd::Str(Fnd::format("（%@ %d）", detailText(417), commentNewModel->view_count)));
    // release_time is text holding a timestamp; atoll yields 0 when it does not begin with a
    // number.
    timeLab->setText(Fnd::Str(ToolClass::getDateFromTimestamp(std::atoll(commentNewModel->release_time.utf8().c_str()), Fnd::Str("MM-dd HH:mm"))));
    getReply();
}

// Shared by detailArrived and giveZan, so the line under the pictures follows the model after a
// load as well as after a like.
void CommentDetailVC::showCounts()
{
    msgLab->setText(Fnd::Str(Fnd::format("%@ %d    %@%d", detailText(317), commentNewModel->reply_count, detailText(316),
        commentNewModel->like_count)));
}

// Asks for one page of replies. Without a ticket from the gate no request goes out. The ticket
// travels with the request, and both callbacks first pass it to finish; if that says no, the
// answer is dropped, so an outdated page cannot be mixed into the list.
void CommentDetailVC::getReply()
{
    const auto ticket = paging.start();
    if (!ticket)
        return;
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    const PageGate::Ticket asked = *ticket;
    CommunityApi::getReplyList(cid, asked.page, pageSize,
        [weak, asked](const Fnd::Json& reply) {
            if (auto self = weak.lock(); self && self->paging.finish(asked))
                self->replyPageArrived(asked, reply);
        },
        [weak, asked](const HTTPError&) {
            if (auto self = weak.lock(); self && self->paging.finish(asked))
                self->paging.failed(asked);
        });
}

// Applies a page the gate has accepted. Page 1 replaces the list and later pages are appended, so
// the test uses the page on the ticket, the one really asked for, and not the current value in
// paging.
void CommentDetailVC::replyPageArrived(const PageGate::Ticket& ticket, const Fnd::Json& reply)
{
    if (!DetailPageParts::replyOk(reply)) {
        DetailPageParts::toast(DetailPageParts::replyMsg(reply));
        // A refused answer counts as a failed page just like a transport error, and the rows
        // already loaded stay.
        paging.failed(ticket);
    } else {
        if (ticket.page == 1)
            replyAry.clear();
        const Fnd::Json& data = reply["data"];
        if (data.isArray()) {
            for (const auto& entry : data.items())
                replyAry.push_back(CommentModel::modelWithDict(entry));
            replyTable->setTableFooterView(nullptr);
            // A page with fewer than 12 entries is taken as the last: 7 entries hide the loader,
            // 12 keep it. When the total is an exact multiple of 12, one more request is needed to
            // find the end.
            loadMore->setHidden(data.size() < static_cast<std::size_t>(pageSize));
        } else {
            loadMore->setHidden(true);
            // Data that is not an array means there are no more replies. Only on page 1 is the
            // empty-list picture shown; on a later page there are already rows above.
            if (ticket.page == 1) {
                replyTable->setTableFooterView(footView());
                noneImg()->setImage(detailImage("qj_none1"));
            }
        }
    }
    replyTable->reloadData();
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    // The jump to the replies waits for the next turn of the main loop, after the reload just
    // requested. is_move is cleared only once the scroll has been made, so an empty list leaves
    // the wish open for a later page, and further pages do not pull the user back up.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        auto self = weak.lock();
        if (!self || self->is_move != 1 || self->replyAry.empty())
            return;
        self->replyTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(0, 0), UI::TableViewScrollPosition::Top, true);
        self->is_move = 0;
    });
}

// Builds the header once from commentNewModel, which must be set. Positions run from top to
// bottom, each block placed from the frame of the one before, so a missing picture block (height
// 0) lets the count line move up by itself. The author can be null; then the name is empty, the
// level 0 and the default picture stands in.
void CommentDetailVC::initSubview()
{
    const double W = UI::Screen::main().width();
    const CommentModel& comment = *commentNewModel;
    const std::shared_ptr<UserModel> author = comment.community_info;
    const double C = detailContentHeight(comment);
    const double P = pictureAreaHeight(comment);
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();

    headView = UI::View::make({ 0, 0, W, C + 20 + P + 105 });
    headView->setBackgroundColor(Gfx::Color::whiteColor());

    auto headBg = UI::View::make({ 20, 20, 40, 40 });
    headView->addSubview(headBg);
    headImg = UI::ImageView::make({ 0, 0, 40, 40 });
    headImg->layer().setCornerRadius(20);
    headImg->setClipsToBounds(true);
    headImg->setUserInteractionEnabled(true);
    headImg->setImageWithURL(author ? author->user_icon.utf8() : std::string(), detailImage("bt_head_color"));
    headImg->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_head();
    }));
    headBg->addSubview(headImg);

    const std::string nickname = author ? author->user_nickname.utf8() : std::string();
    // The name label is made exactly as wide as its text, measured within W - 210, because the
    // badge and level are placed from its right edge.
    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(nickname), Gfx::Font::system(14), W - 210, 0.5, 0).width;
    nameLab = DetailViews::label(headView.get(), { 70, 20, nameWidth, 20 }, Fnd::Str(), Gfx::Font::system(14), 0x333333);
    nameLab->setText(Fnd::Str(nickname));
    vipIcon = UI::ImageView::make({ nameLab->frame().maxX() + 3, 20, 20, 20 });
    vipIcon->setImage(detailImage("vipSystem_plus"));
    headView->addSubview(vipIcon);
    levelView = LevelView::make({ nameLab->frame().maxX(), 20, 47.52, 22 });
    levelView->setLevel(author ? author->user_level : 0);
    headView->addSubview(levelView);
    // The level sits right after the name, or after the badge when there is one. For a name 60
    // wide the label ends at 130: without the badge the level starts at 130, with it the badge
    // takes 133 to 153 and the level starts at 153.
    if (author && author->vip_level >= 1) {
        nameLab->setTextColor(ToolClass::colorWithHex(0xE2A435));
        levelView->setFrame({ vipIcon->frame().maxX(), 20, 47.52, 22 });
    } else {
        vipIcon->setHidden(true);
    }

    timeLab = DetailViews::label(headView.get(), { 70, 45, 100, 15 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);

    // rewardLab is created only for a non-zero reward and stays null otherwise, so code using it
    // later has to check.
    if (comment.reward_integral != 0) {
        rewardLab = DetailViews::label(headView.get(), { W - 90, 27.5, 70, 25 }, Fnd::Str(), Gfx::Font::system(12), 0x288DFF);
        rewardLab->layer().setCornerRadius(3);
        rewardLab->layer().setBorderWidth(1);
        rewardLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
        rewardLab->setTextAlignment(Gfx::TextAlignment::Center);
        rewardLab->setText(Fnd::Str(Fnd::format("  %@+%d", detailText(89), comment.reward_integral)));
        rewardLab->setUserInteractionEnabled(true);
        rewardLab->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->to_commentRule();
        }));
        // A 17-point circle (radius 8.5) that overlaps the left edge of the reward label by 8. Its
        // centre, 31.5 + 8.5 = 40, is also the label's, 27.5 + 12.5. It is added after the label
        // so that it is drawn on top.
        auto mark = DetailViews::label(headView.get(), { rewardLab->frame().x() - 8, 31.5, 17, 17 }, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF);
        mark->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        mark->setTextAlignment(Gfx::TextAlignment::Center);
        mark->setText(Fnd::Str(detailText(418)));
        mark->layer().setCornerRadius(8.5);
        mark->setClipsToBounds(true);
    }

    contentLab = DetailViews::label(headView.get(), { 20, 80, W - 40, C }, Fnd::Str(), Gfx::Font::system(14), 0x232323);
    contentLab->setNumberOfLines(0);
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, Gfx::Font::system(14), comment.content));

    photoView = CommentPhotoView::make();
    photoView->setPhotoItemArray(comment.pics.isArray() ? comment.pics : Fnd::Json::array());
    photoView->setFrame({ 20, contentLab->frame().maxY() + 10, W - 70, P });
    headView->addSubview(photoView);

    msgLab = DetailViews::label(headView.get(), { W - 220, photoView->frame().maxY() + 5, 200, 25 }, Fnd::Str(), Gfx::Font::system(12), 0x333333);
    msgLab->setTextAlignment(Gfx::TextAlignment::Right);

    // The header is handed over once its frame is final, since the table takes the header's height
    // from that frame.
    replyTable->setTableHeaderView(headView);
    addBottomView();
}

// Builds the bottom bar, the dimming mask and the input bar, in that order. Later siblings are
// drawn above earlier ones, so the mask covers the table and the bottom bar while the input bar
// stays reachable above it. Called from initSubview only, hence once per screen.
void CommentDetailVC::addBottomView()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    const double N = S > 20 ? 34 : 0;
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    // Turns a member function into a button callback that locks the screen first, so the buttons
    // do not keep their own screen alive.
    auto action = [weak](void (CommentDetailVC::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock())
                ((*self).*method)();
        };
    };

    auto bar = UI::View::make({ 0, H - 50, W, 50 });
    bar->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(bar);
    zanBtn = UI::Button::make({ W - 43, 12.5, 25, 25 });
    zanBtn->setImage(detailImage(commentNewModel->me_like == 1 ? "qoa_home_zanColor" : "qoa_home_zanblack"));
    zanBtn->addTarget(weak, action(&CommentDetailVC::giveZan), UI::ControlEventTouchUpInside);
    bar->addSubview(zanBtn);
    // The bar is laid out from the right edge. For a width of 375 the like button starts at 332,
    // the replies button at 292 and its count badge at 302, while the write pill runs from 20 to
    // 260.
    auto repliesBtn = UI::Button::make({ zanBtn->frame().x() - 40, 12.5, 25, 25 });
    repliesBtn->setImage(detailImage("qoa_home_msgblack"));
    repliesBtn->addTarget(weak, action(&CommentDetailVC::moveToPosition), UI::ControlEventTouchUpInside);
    bar->addSubview(repliesBtn);
    commentNumLab = DetailViews::label(bar.get(), { repliesBtn->frame().x() + 10, 10, 22, 12 }, Fnd::Str(), Gfx::Font::system(8), 0xFFFFFF);
    commentNumLab->layer().setCornerRadius(6);
    commentNumLab->setClipsToBounds(true);
    commentNumLab->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    commentNumLab->setTextAlignment(Gfx::TextAlignment::Center);

    auto pill = UI::View::make({ 20, 7.5, W - 135, 35 });
    pill->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    pill->layer().setCornerRadius(17.5);
    pill->setUserInteractionEnabled(true);
    pill->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->replyToComment();
    }));
    auto pen = UI::ImageView::make({ 20, 8, 19, 19 });
    pen->setImage(detailImage("qoa_home_pen"));
    pill->addSubview(pen);
    DetailViews::label(pill.get(), { 50, 0, 100, 35 }, Fnd::Str(), Gfx::Font::system(13), 0x232323)->setText(Fnd::Str(detailText(318)));
    bar->addSubview(pill);

    auto navigation = navigationController();
    mask = UI::View::make(navigation ? navigation->view()->bounds() : view()->bounds());
    mask->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    mask->setUserInteractionEnabled(true);
    mask->setHidden(true);
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->fingerTapped();
    }));
    view()->addSubview(mask);

    downView = UI::View::make({ 0, H - 70 - N, W, 50 });
    downView->setBackgroundColor(Gfx::Color::whiteColor());
    downView->setHidden(true);
    textBg = UI::View::make({ 20, 10, W - 110, 30 });
    textBg->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    textBg->layer().setCornerRadius(15);
    downView->addSubview(textBg);
    replyText = UI::TextView::make({ 10, 0, textBg->frame().width() - 20, 30 });
    replyText->setFont(Gfx::Font::system(14));
    replyText->setTextColor(ToolClass::colorWithHex(0x232323));
    replyText->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    replyText->setDelegate(std::weak_ptr<UI::TextViewDelegate>(sharedAs<CommentDetailVC>()));
    textBg->addSubview(replyText);
    // The placeholder is a label inside the text view, so it moves with it; the text view does not
    // hide it by itself, and the code that changes the text has to switch it.
    placeLab = DetailViews::label(replyText.get(), { 3, 0, replyText->frame().width(), 30 }, Fnd::Str(), Gfx::Font::system(13), 0x999999);
    placeLab->setNumberOfLines(0);
    placeLab->setText(Fnd::Str(detailText(319)));
    sendBtn = UI::Button::make({ W - 80, 10, 60, 30 });
    sendBtn->setTitle(Fnd::Str(detailText(320)));
    sendBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    sendBtn->titleLabel()->setFont(Gfx::Font::system(14));
    sendBtn->addTarget(weak, action(&CommentDetailVC::sendReply), UI::ControlEventTouchUpInside);
    downView->addSubview(sendBtn);
    view()->addSubview(downView);
}

std::int64_t CommentDetailVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(replyAry.size()); }

std::shared_ptr<UI::TableViewCell> CommentDetailVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ReplyCommentCell>(table.dequeueReusableCellWithIdentifier(replyCellIdentifier));
    if (!cell) {
        cell = ReplyCommentCell::make(replyCellIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Between the clearing of replyAry in sendReply and the next reload the table still counts the
    // old rows. Such a row gets an unfilled cell instead of a read past the end.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(replyAry.size()))
        return cell;
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    cell->setCommentModel(replyAry[static_cast<std::size_t>(indexPath.row)]);
    // Set anew on every use, since a recycled cell still carries the row it had before, and
    // likeReply relies on this path to reload the right row.
    cell->setIndexPath(indexPath);
    cell->setZanClick([weak](const std::shared_ptr<CommentModel>& reply, const UI::IndexPath& row) {
        if (auto self = weak.lock())
            self->likeReply(reply, row);
    });
    // Kind 1 opens the page of the reply's writer; any other kind opens the user the reply was
    // addressed to.
    cell->setToIncome([weak](const std::shared_ptr<CommentModel>& reply, std::int32_t kind) {
        if (auto self = weak.lock(); self && reply)
            self->openUser(kind == 1 ? reply->uid : reply->touid);
    });
    return cell;
}

// The text's own height plus 89 for the fixed parts of the row. A row that is no longer in
// replyAry gets height 0, in line with the check in cellForRowAtIndexPath.
std::optional<double> CommentDetailVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(replyAry.size()))
        return 0;
    return ReplyCommentCell::contentHeight(*replyAry[static_cast<std::size_t>(indexPath.row)]) + 89;
}

std::optional<double> CommentDetailVC::heightForHeaderInSection(UI::TableView&, std::int64_t) { return 50; }

// Built on first use and kept, whoever asks first: the table or detailArrived. Returning the same
// view keeps scanLab and its text through reloads; the table and section passed in are not used.
std::shared_ptr<UI::View> CommentDetailVC::viewForHeaderInSection(UI::TableView&, std::int64_t)
{
    if (scanView)
        return scanView;
    const double W = UI::Screen::main().width();
    scanView = UI::View::make({ 0, 0, W, 50 });
    scanView->setBackgroundColor(Gfx::Color::whiteColor());
    auto strip = UI::View::make({ 0, 0, W, 5 });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    scanView->addSubview(strip);
    auto title = DetailViews::label(scanView.get(), { 20, 15, 70, 25 }, Fnd::Str(), Gfx::Font::boldSystem(15), 0x232323);
    title->setText(Fnd::Str(detailText(321)));
    scanLab = DetailViews::label(scanView.get(), { title->frame().maxX(), 15, 200, 25 }, Fnd::Str(), Gfx::Font::boldSystem(12), 0x999999);
    auto arrow = UI::ImageView::make({ 30, 35, 15, 15 });
    arrow->setImage(detailImage("qoa_home_sj"));
    scanView->addSubview(arrow);
    return scanView;
}

void CommentDetailVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(replyAry.size()))
        replyToReply(static_cast<std::size_t>(indexPath.row));
}

// Likes the comment once: a me_like other than 0 ends it, so a second tap does not take the like
// back. Nothing changes on screen until the server agrees; then icon, model and count line are
// updated locally without loading the comment again.
void CommentDetailVC::giveZan()
{
    if (!commentNewModel || commentNewModel->me_like != 0)
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    CommunityApi::giveCommentZan(cid,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!DetailPageParts::replyOk(reply)) {
                DetailPageParts::toast(DetailPageParts::replyMsg(reply));
                return;
            }
            self->zanBtn->setImage(detailImage("qoa_home_zanColor"));
            self->commentNewModel->like_count += 1;
            self->commentNewModel->me_like = 1;
            self->showCounts();
        },
        loginBlock(),
        [](const HTTPError&) { });
}

// Handed to the like and send calls as their login callback. The answer passed in is ignored.
std::function<void(const Fnd::Json&)> CommentDetailVC::loginBlock()
{
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    return [weak](const Fnd::Json&) {
        if (auto self = weak.lock())
            self->to_login();
    };
}

// The callback holds the reply itself, so the model stays alive even if the list is rebuilt while
// the request runs.
void CommentDetailVC::likeReply(const std::shared_ptr<CommentModel>& reply, const UI::IndexPath& indexPath)
{
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    CommunityApi::giveReplyZan(reply->rid,
        [weak, reply, indexPath](const Fnd::Json& answer) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!DetailPageParts::replyOk(answer)) {
                DetailPageParts::toast(DetailPageParts::replyMsg(answer));
                return;
            }
            reply->me_like = 1;
            reply->like_count += 1;
            // The list may have become shorter in the meantime, so the row is checked again before
            // it is written and reloaded. Only this row is redrawn, without animation, which keeps
            // the scroll position.
            const auto row = static_cast<std::size_t>(indexPath.row);
            if (indexPath.row >= 0 && row < self->replyAry.size()) {
                self->replyAry[row] = reply;
                self->replyTable->reloadRowsAtIndexPaths({ indexPath }, UI::TableViewRowAnimation::None);
            }
        },
        loginBlock(),
        [](const HTTPError&) { });
}

// Callers make sure the input bar exists. Giving the text view the focus brings up the keyboard,
// and its notification then moves the bar into place and shows the mask in keyboardChangeFrame.
void CommentDetailVC::openInput(const Fnd::Str& placeholder)
{
    downView->setHidden(false);
    placeLab->setText(placeholder);
    replyText->becomeFirstResponder();
}

// Needs no login to open; sendReply checks that before sending.
void CommentDetailVC::replyToComment()
{
    if (!downView)
        return;
    rid = Fnd::Str("");
    openInput(Fnd::Str(detailText(317) + "Ta"));
}

void CommentDetailVC::replyToReply(std::size_t row)
{
    if (!downView || row >= replyAry.size())
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    const auto& reply = replyAry[row];
    // Compared before rid is overwritten: choosing another reply throws the draft away, so it
    // cannot go to the wrong person, while tapping the same reply again keeps it.
    if (reply->rid != rid) {
        placeLab->setHidden(false);
        replyText->setText("");
    }
    rid = reply->rid;
    const std::string nickname = reply->community_info ? reply->community_info->user_nickname.utf8() : std::string();
    // The nickname is added after formatting, so a percent sign in it is not read as a format
    // specifier.
    openInput(Fnd::Str(Fnd::format("%@：", detailText(317)) + nickname));
}

// Runs before the text changes, so the placeholder is switched by what is about to happen:
// inserted text hides it, deleting the single character at position 0 shows it. Whether the change
// goes through is then decided with the limit of 150. Code that empties the text itself, as in
// replyToReply and sendReply, sets the placeholder on its own.
bool CommentDetailVC::shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement)
{
    if (!replacement.empty())
        placeLab->setHidden(true);
    else if (range.location == 0 && range.length == 1)
        placeLab->setHidden(false);
    return TypingLimit::allowChange(view, range, replacement, maxLength);
}

// Passes on the input bar, text background and send button along with the text view, so they can
// be resized together as the text grows; sendReply puts the text frames back.
void CommentDetailVC::textViewDidChange(UI::TextView& view) { SendReplyView::growToText(view, *downView, *textBg, *sendBtn); }

// Sends the text to the comment or to the reply named by rid. The input bar closes at once, but
// text and rid are left alone until the server accepts, so a refusal, a transport error or a
// detour through login keeps the draft.
void CommentDetailVC::sendReply()
{
    fingerTapped();
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    CommunityApi::replyToCommentOrReply(replyText->text(), cid, rid,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!DetailPageParts::replyOk(reply)) {
                DetailPageParts::toast(DetailPageParts::replyMsg(reply));
                return;
            }
            self->replyText->setText("");
            self->placeLab->setHidden(false);
            self->placeLab->setText(Fnd::Str(detailText(319)));
            // As a pull-down: the comment with its counts, then the first page of replies.
            self->paging.page = 1;
            self->replyAry.clear();
            // The new replies come indirectly: this loads the comment, and detailArrived then
            // calls getReply for page 1, set just above.
            self->getCommentDetail();
            // The next reply goes to the comment again unless a row is chosen first.
            self->rid = Fnd::Str("");
            ToolClass::showMessage(Fnd::Str(detailText(322)));
            // Brings the text box back to one line on the next turn of the main loop, after the
            // text has been emptied. For a width of 375 the background is 265 wide and the text
            // view 245, leaving 10 on both sides.
            Fnd::RunLoop::main().dispatchAsync([weak] {
                auto shown = weak.lock();
                if (!shown)
                    return;
                shown->textBg->setFrame({ 20, 20, UI::Screen::main().width() - 110, 30 });
                shown->replyText->setFrame({ 10, 0, shown->textBg->frame().width() - 20, 30 });
            });
        },
        loginBlock(),
        [](const HTTPError&) { });
}

// Closes the input: called by a tap on the mask, by sendReply and by viewWillAppear. The last can
// come before the views are built, hence the null checks. This is where a shown mask is hidden
// again; keyboardChangeFrame only ever shows it.
void CommentDetailVC::fingerTapped()
{
    if (downView)
        downView->setHidden(true);
    if (mask)
        mask->setHidden(true);
    if (replyText)
        replyText->resignFirstResponder();
}

void CommentDetailVC::keyboardChangeFrame(const Fnd::Notification& notification)
{
    // The mask is built in the same call as the input bar, so this one check covers both.
    if (!downView)
        return;
    const Fnd::Json& info = notification.userInfo;
    // Element 1 of the keyboard's end frame is its top edge, y.
    const double endY = info[UI::Keyboard::frameEndKey][1].doubleValue();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<CommentDetailVC> weak = sharedAs<CommentDetailVC>();
    UI::View::animate(info[UI::Keyboard::durationKey].doubleValue(), 0, SendReplyView::keyboardAnimation(info), [weak, endY, W, H] {
        auto self = weak.lock();
        if (!self)
            return;
        const double height = self->downView->frame().height();
        // Puts the bar's lower edge on the keyboard's top edge, using its current height because
        // the bar may have grown with the text. For a keyboard top at 476 and a bar 50 high, y
        // becomes 426. With the keyboard gone, the top edge is no longer above the screen's bottom
        // and the mask is left as it is.
        self->downView->setFrame({ 0, endY - height, W, height });
        if (endY < H)
            self->mask->setHidden(false);
        self->view()->layoutIfNeeded();
    });
}

// Works as a toggle: scrolled down by any amount, it returns to the comment at the top; at the
// top, it goes to the first reply. Without replies there is nowhere to go.
void CommentDetailVC::moveToPosition()
{
    if (replyAry.empty())
        return;
    if (replyTable->contentOffset().y > 0)
        replyTable->setContentOffset({ 0, 0 }, true);
    else
        replyTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(0, 0), UI::TableViewScrollPosition::Top, true);
}

// Placed in the navigation controller's view when there is one, so the rules also cover the
// navigation bar.
void CommentDetailVC::to_commentRule()
{
    auto navigation = navigationController();
    auto host = navigation ? navigation->view() : view();
    host->addSubview(CommentRuleView::make(host->bounds()));
}

void CommentDetailVC::to_head()
{
    if (commentNewModel)
        openUser(commentNewModel->uid);
}

// Shared by the header picture and the names in the reply rows. Without a navigation controller
// the page is made but not shown.
void CommentDetailVC::openUser(std::int32_t uid)
{
    auto home = UserHomepageVC::make();
    home->setUser_id(uid);
    if (auto navigation = navigationController())
        navigation->pushViewController(home, true);
}

// The id must be set before the view loads, because viewDidLoad already sends it with its first
// request. A move of 1 asks for the jump to the replies; other values leave the page at the top.
OPEN_SCREEN_WITH(commentDetail, CommentDetailVC, [](const Fnd::Str& cid, std::int32_t move) -> std::shared_ptr<BaseVC> {
    auto screen = CommentDetailVC::make();
    screen->setCid(cid);
    screen->setIs_move(move);
    return screen;
})
