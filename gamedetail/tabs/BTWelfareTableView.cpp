#include "gamedetail/tabs/BTWelfareTableView.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/CommentCell.h"
#include "community/CommentModel.h"
#include "core/models/GameModel.h"
#include "core/models/UserModel.h"
#include "core/startup/TempData.h"
#include "core/util/ToolClass.h"
#include "gamedetail/tabs/BTWelfareTableViewDelegate.h"
#include "gamedetail/tabs/DetailTexts.h"
#include "gamedetail/tabs/DetailViews.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/WelfareView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "rebate/RebateView.h"

namespace {

constexpr const char* cellIdentifier = "CommentCell";

// A white card with corner radius 10.
std::shared_ptr<UI::View> card(UI::View* parent, const Gfx::Rect& frame)
{
    auto view = DetailViews::box(parent, frame, 0xFFFFFF);
    DetailViews::round(*view, 10);
    return view;
}

double lineHeight(const std::string& text, double width)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(13), width, 0, 0).height;
}

std::string nickname(const std::shared_ptr<UserModel>& user) { return user ? user->user_nickname.utf8() : std::string(); }

}

BTWelfareTableView::BTWelfareTableView() = default;
BTWelfareTableView::~BTWelfareTableView() = default;

void BTWelfareTableView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    const double width = DetailViews::screenWidth();
    m_tableView = UI::TableView::make(Gfx::Rect { 0, 0, frame.width(), std::max(0.0, frame.height() - 40) });
    m_tableView->setSeparatorInset({ 0, 20, 0, 20 });
    m_tableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_tableView->setSeparatorColor(Gfx::Color::clear());
    m_tableView->setBackgroundColor(Gfx::Color::clear());
    m_tableView->setEstimatedRowHeight(0);
    m_tableView->setEstimatedSectionHeaderHeight(0);
    m_tableView->setEstimatedSectionFooterHeight(0);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setDataSource(sharedAs<BTWelfareTableView>());
    m_tableView->setDelegate(sharedAs<BTWelfareTableView>());
    addSubview(m_tableView);

    std::weak_ptr<BTWelfareTableView> weakSelf = sharedAs<BTWelfareTableView>();
    m_loadMore = UI::RefreshFooter::make([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // While a page is on its way the pull asks for nothing: the counter stays.
        if (!self->m_loading) {
            ++self->m_page;
            self->getCommentList();
        }
        self->m_loadMore->endRefreshing();
    });
    m_tableView->setRefreshFooter(m_loadMore);

    const double pictureHeight = width * 260 / 720;
    m_tableFooter = DetailViews::box(nullptr, { 0, 0, width, pictureHeight + 50 }, 0xF2F2F2);
    DetailViews::picture(m_tableFooter.get(), { 15, 36, width - 32, pictureHeight }, UI::Image::named("qj_none1"));
    m_tableFooter1 = DetailViews::box(nullptr, { 0, 0, width, 100 }, 0xF2F2F2);
    auto end = DetailViews::label(m_tableFooter1.get(), { (width - 100) / 2, 50, 100, 30 }, DetailTexts::converted(DetailTexts::home(23)),
        Gfx::Font::system(12), 0x999999, Gfx::TextAlignment::Center);
    DetailViews::picture(m_tableFooter1.get(), { end->frame().minX() - 30, 62, 30, 6 }, UI::Image::named("qoa_h5_left"));
    DetailViews::picture(m_tableFooter1.get(), { end->frame().maxX(), 62, 30, 6 }, UI::Image::named("qoa_h5_right"));
}

void BTWelfareTableView::setGameModel(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game;
    buildHeader();
}

Gfx::AttributedText BTWelfareTableView::questionLine(std::int32_t questions, std::int32_t answers)
{
    const std::string first = ToolClass::numberTurnToString(questions);
    const std::string second = ToolClass::numberTurnToString(answers);
    const Fnd::Str text(DetailTexts::converted(Fnd::format("共%@条提问，收到%@个回答，去逛逛吧！", first, second)));
    Gfx::AttributedText line = ToolClass::labelColor(text, Gfx::Color::rgb(0x288DFF), Fnd::Text16::length(first), 1);
    Gfx::TextAttributes blue;
    blue.color = Gfx::Color::rgb(0x288DFF);
    const std::size_t secondStart = Fnd::Text16::length(first) + 7;
    line.addAttributes({ secondStart, Fnd::Text16::length(second) }, blue);
    return line;
}

void BTWelfareTableView::buildHeader()
{
    const double width = DetailViews::screenWidth();
    const GameModel& game = m_gameModel ? *m_gameModel : GameModel();
    m_headView = UI::View::make({ 0, 0, width, 0 });
    m_headView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    auto self = sharedAs<BTWelfareTableView>();

    const double strip = (width - 40) * 3 / 7 * 400 / 240;
    const double intro = GameInfoView::introHeight(game, width - 40);
    const double introCard = intro > GameInfoView::foldedTextHeight ? strip + 159 : strip + intro + 80;
    m_infoView = GameInfoView::make({ 16, 10, width - 32, introCard }, m_gameModel);
    m_infoView->delegate = self;
    DetailViews::round(*m_infoView, 10);
    m_headView->addSubview(m_infoView);

    m_welfareView = nullptr;
    m_rebateView = nullptr;
    if (game.game_type == 1) {
        const bool hasWelfare = !game.benefit_content.isEmpty();
        m_welfareView = WelfareView::make({ 16, 0, width - 32, HtmlFoldCard::foldedHeight }, m_gameModel);
        m_welfareView->delegate = self;
        DetailViews::round(*m_welfareView, 10);
        m_welfareView->setHidden(!hasWelfare);
        if (!hasWelfare)
            m_welfareView->setFrame({ 16, 0, width - 32, 0 });
        m_headView->addSubview(m_welfareView);
        const bool hasRebate = !game.rebate_flash_content.isEmpty() || !game.rebate_content.isEmpty();
        m_rebateView = RebateView::make({ 16, 0, width - 32, HtmlFoldCard::foldedHeight }, m_gameModel);
        m_rebateView->delegate = self;
        DetailViews::round(*m_rebateView, 10);
        m_rebateView->setHidden(!hasRebate);
        if (!hasRebate)
            m_rebateView->setFrame({ 16, 0, width - 32, 0 });
        m_headView->addSubview(m_rebateView);
    }

    std::weak_ptr<BTWelfareTableView> weakSelf = self;
    m_questionView = card(m_headView.get(), { 16, 0, width - 32, 64 });
    DetailViews::label(m_questionView.get(), { 15, 10, width - 125, 25 }, DetailTexts::converted("【玩家问答区】带萌新进阶大神"),
        Gfx::Font::boldSystem(14), 0x232323);
    auto second = DetailViews::label(m_questionView.get(), { 15, 35, width - 125, 15 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    if (game.question_count != 0)
        second->setAttributedText(questionLine(game.question_count, game.answer_count));
    else
        second->setText(DetailTexts::converted(DetailTexts::gameDetail(19)));
    auto ask = DetailViews::button(m_questionView.get(), { width - 32 - 98, 15, 88, 30 }, DetailTexts::converted(DetailTexts::gameDetail(23)),
        Gfx::Font::system(13), 0xFFFFFF, [weakSelf] {
            if (auto tab = weakSelf.lock())
                tab->askTap();
        });
    ask->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*ask, 15);

    const double lineHeightValue = width * 48 / 375;
    m_feedbackView = UI::View::make({ 0, 0, width, lineHeightValue });
    m_headView->addSubview(m_feedbackView);
    const Fnd::Str feedback(DetailTexts::converted("此游戏有问题？点击反馈或联系客服"));
    auto feedbackLabel = DetailViews::label(m_feedbackView.get(), { 0, 0, width, lineHeightValue }, feedback,
        Gfx::Font::boldSystem(width * 13 / 375), 0x666666, Gfx::TextAlignment::Center);
    Gfx::AttributedText coloured = ToolClass::labelColor(feedback, Gfx::Color::rgb(0xFF9900), 4, 7);
    Gfx::TextAttributes orange;
    orange.color = Gfx::Color::rgb(0xFF9900);
    coloured.addAttributes({ 12, 4 }, orange);
    feedbackLabel->setAttributedText(coloured);
    DetailViews::button(m_feedbackView.get(), { width * 0.40, 0, width * 0.23, lineHeightValue }, Fnd::Str(), Gfx::Font::system(12), 0,
        [weakSelf] {
            if (auto tab = weakSelf.lock())
                tab->feedbackTap();
        });
    DetailViews::button(m_feedbackView.get(), { width * 0.63, 0, width * 0.20, lineHeightValue }, Fnd::Str(), Gfx::Font::system(12), 0,
        [weakSelf] {
            if (auto tab = weakSelf.lock())
                tab->serviceTap();
        });

    m_commentTitleView = UI::View::make({ 16, 0, width - 32, 35 });
    m_headView->addSubview(m_commentTitleView);
    DetailViews::label(m_commentTitleView.get(), { 0, 5, width - 125, 30 }, DetailTexts::converted("玩家评论"), Gfx::Font::boldSystem(16),
        0x222222);
    DetailViews::label(m_commentTitleView.get(), { (width - 32) / 2, 5, (width - 32) / 2, 30 },
        DetailTexts::converted(Fnd::format("%d条点评", game.comment_count)), Gfx::Font::system(12), 0x666666, Gfx::TextAlignment::Right);
    relayoutHeader();
}

void BTWelfareTableView::relayoutHeader()
{
    auto place = [](UI::View& view, double y) {
        auto frame = view.frame();
        frame.origin.y = y;
        view.setFrame(frame);
    };
    double bottom = m_infoView->frame().maxY();
    if (m_welfareView) {
        place(*m_welfareView, bottom + 10);
        place(*m_rebateView, m_welfareView->frame().maxY() + 10);
        bottom = m_rebateView->frame().maxY();
    }
    place(*m_questionView, bottom + 10);
    place(*m_feedbackView, m_questionView->frame().maxY());
    place(*m_commentTitleView, m_feedbackView->frame().maxY() + 10);
    m_headView->setFrame({ 0, 0, DetailViews::screenWidth(), m_commentTitleView->frame().maxY() });
    m_tableView->setTableHeaderView(m_headView);
}

void BTWelfareTableView::gameInfoView_showMore(double delta, const char*)
{
    auto frame = m_infoView->frame();
    frame.size.height += delta;
    m_infoView->setFrame(frame);
    relayoutHeader();
}

void BTWelfareTableView::showMoreWelfare(double delta, const char*)
{
    auto frame = m_welfareView->frame();
    frame.size.height += delta;
    m_welfareView->setFrame(frame);
    relayoutHeader();
}

void BTWelfareTableView::showMoreRebate(double delta, const char*)
{
    auto frame = m_rebateView->frame();
    frame.size.height += delta;
    m_rebateView->setFrame(frame);
    relayoutHeader();
}

void BTWelfareTableView::rebateView_toApply()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toApplyRebate();
}

void BTWelfareTableView::askTap()
{
    if (askClick)
        askClick(m_gameModel);
}

void BTWelfareTableView::feedbackTap()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toGameReplyVC();
}

void BTWelfareTableView::serviceTap()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toServiceVC();
}

void BTWelfareTableView::getData()
{
    if (m_commentAry.empty())
        getCommentList();
}

void BTWelfareTableView::tableRefresh()
{
    // A refresh drops a page still on its way.
    ++m_generation;
    m_loading = false;
    m_page = 1;
    getCommentList();
}

void BTWelfareTableView::getCommentList()
{
    if (m_loading)
        return;
    if (m_page <= 0)
        m_page = 1;
    m_loading = true;
    const std::int32_t page = m_page;
    const std::uint64_t generation = m_generation;
    std::weak_ptr<BTWelfareTableView> weakSelf = sharedAs<BTWelfareTableView>();
    auto finished = [weakSelf, generation]() -> std::shared_ptr<BTWelfareTableView> {
        auto self = weakSelf.lock();
        if (!self || self->m_generation != generation)
            return nullptr;
        self->m_loading = false;
        return self;
    };
    CommunityApi::getCommentList(m_gameModel ? m_gameModel->gameid : Fnd::Str(), page, pageSize,
        [finished, page](const Fnd::Json& reply) {
            if (auto self = finished())
                self->commentPageArrived(page, reply);
        },
        [finished, page](const HTTPError&) {
            // A failed page is asked for again by the next pull.
            if (auto self = finished(); self && self->m_page == page)
                self->m_page = page - 1;
        });
}

void BTWelfareTableView::commentPageArrived(std::int32_t page, const Fnd::Json& reply)
{
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
        if (m_page == page)
            m_page = page - 1;
        m_tableView->reloadData();
        return;
    }
    if (page == 1)
        m_commentAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& entry : data.items()) {
            auto comment = CommentModel::modelWithDict(entry);
            comment->cellHeight = getCellHeight(*comment);
            m_commentAry.push_back(comment);
        }
        const bool more = data.size() > 11;
        m_tableView->setTableFooterView(more ? nullptr : m_tableFooter1);
        m_loadMore->setHidden(!more);
        m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    } else {
        if (!m_commentAry.empty()) {
            m_tableView->setTableFooterView(m_tableFooter1);
            m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
        } else if (page == 1) {
            m_tableView->setTableFooterView(m_tableFooter);
            m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
        }
        m_loadMore->setHidden(true);
    }
    m_tableView->reloadData();
}

double BTWelfareTableView::getCellHeight(const CommentModel& comment)
{
    const double width = DetailViews::screenWidth();
    double height = ToolClass::getSpaceLabelHeight(Fnd::Json(comment.content), Gfx::Font::system(15), width - 85, 0.5, 1).height;
    if (!comment.pics.empty())
        height += 90;
    const Fnd::Json& replies = comment.reply_list;
    if (replies.empty())
        return height + 118;
    std::vector<std::string> lines;
    const std::size_t shown = comment.reply_count >= 4 ? std::min<std::size_t>(3, replies.size()) : replies.size();
    for (std::size_t i = 0; i < shown; ++i) {
        auto reply = CommentModel::modelWithDict(replies[i]);
        const std::string to = nickname(reply->to_community_info);
        if (!to.empty())
            lines.push_back(Fnd::format("%@%@%@：%@", nickname(reply->community_info), DetailTexts::userCenter(317), to, reply->content));
        else
            lines.push_back(Fnd::format("%@：%@", nickname(reply->community_info), reply->content));
    }
    if (comment.reply_count >= 4)
        lines.push_back(Fnd::format("%@%d%@>", DetailTexts::userCenter(447), comment.reply_count, DetailTexts::userCenter(449)));
    double replyLines = 0;
    for (const auto& line : lines)
        replyLines += lineHeight(line, width - 105) + 10;
    return height + replyLines + 10 + 133;
}

std::int64_t BTWelfareTableView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_commentAry.size());
}

std::shared_ptr<UI::TableViewCell> BTWelfareTableView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CommentCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = CommentCell::make(cellIdentifier);
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    cell->setDelegate(sharedAs<BTWelfareTableView>());
    cell->setIndexPath(indexPath);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(m_commentAry.size()))
        cell->setCommentModel(m_commentAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> BTWelfareTableView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(m_commentAry.size()))
        return 0;
    const auto& comment = *m_commentAry[static_cast<std::size_t>(indexPath.row)];
    return comment.cellHeight ? *comment.cellHeight : getCellHeight(comment);
}

void BTWelfareTableView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(m_commentAry.size()))
        return;
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_toCommentDetail(m_commentAry[static_cast<std::size_t>(indexPath.row)], 0);
}

void BTWelfareTableView::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

void BTWelfareTableView::commentCell_giveZan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    if (!comment || comment->me_like != 0)
        return;
    if (!TempData::getuserdata()) {
        if (auto host = delegate.lock())
            host->gameDetailCommentTable_toLogin();
        return;
    }
    std::weak_ptr<BTWelfareTableView> weakSelf = sharedAs<BTWelfareTableView>();
    CommunityApi::giveCommentZan(comment->cid,
        [weakSelf, comment, indexPath](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Only an accepted like counts.
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            comment->me_like = 1;
            comment->like_count += 1;
            const auto row = static_cast<std::size_t>(indexPath.row);
            if (indexPath.row >= 0 && row < self->m_commentAry.size()) {
                self->m_commentAry[row] = comment;
                self->m_tableView->reloadRowsAtIndexPaths({ indexPath });
            }
        },
        [weakSelf](const Fnd::Json&) {
            auto self = weakSelf.lock();
            if (auto host = self ? self->delegate.lock() : nullptr)
                host->gameDetailCommentTable_toLogin();
        },
        [](const HTTPError&) { });
}

void BTWelfareTableView::commentCell_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_toCommentIncome(comment, type);
}

void BTWelfareTableView::commentCell_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_toCommentDetail(comment, move);
}

void BTWelfareTableView::commentCell_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_addComment(comment, index);
}

UI::ScrollView* BTWelfareTableView::nestedList() const { return m_tableView.get(); }
