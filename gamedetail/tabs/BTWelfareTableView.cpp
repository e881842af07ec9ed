/*
 * Shows a game's cards and its comments as one list: the cards are stacked in the table's header,
 * and the base class supplies the comment rows. setGameModel stores the game and calls
 * buildHeader, which makes the blocks; relayoutHeader then stacks them and hands the header to the
 * table. When a card reports a height change, its handler resizes that card and runs
 * relayoutHeader again. Taps leave through the weakly held delegate or through askClick.
 * initWithFrame has to run before setGameModel, because the layout needs the table it makes.
 */
#include "gamedetail/tabs/BTWelfareTableView.h"

#include "kernel/models/CommentModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTGameCards.h"
#include "gamedetail/tabs/BTWelfareTableViewDelegate.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/WelfareView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "gamedetail/RebateView.h"

namespace {

// A white card with corner radius 10.
std::shared_ptr<UI::View> card(UI::View* parent, const Gfx::Rect& frame)
{
    auto view = DetailViews::box(parent, frame, 0xFFFFFF);
    DetailViews::round(*view, 10);
    return view;
}

}

// The base uses 10 as the gap between reply lines and 0xF2F2F2 as the table's background when the
// first page brings no comments.
BTWelfareTableView::BTWelfareTableView() : CommentListTab(10, 0xF2F2F2) { }
BTWelfareTableView::~BTWelfareTableView() = default;

void BTWelfareTableView::initWithFrame(const Gfx::Rect& frame)
{
    // The base call comes first because it makes the table configured below.
    CommentListTab::initWithFrame(frame);
    const auto& table = tableView();
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    table->setSeparatorColor(Gfx::Color::clear());
    const double width = DetailViews::screenWidth();
    // Taken from the full width at 260 to 720, so a width of 375 gives about 135. The footer adds
    // 50 to that: 36 above the picture and 14 below it. The base shows this footer in place of the
    // end-of-list one when page 1 has no comment array.
    const double pictureHeight = width * 260 / 720;
    setTableFooter(DetailViews::box(nullptr, { 0, 0, width, pictureHeight + 50 }, 0xF2F2F2));
    DetailViews::picture(tableFooter().get(), { 15, 36, width - 32, pictureHeight }, UI::Image::named("qj_none1"));
}

// A null game is accepted: the comment id becomes an empty string and buildHeader falls back on a
// default GameModel.
void BTWelfareTableView::setGameModel(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game;
    setCommentGameid(game ? game->gameid : Fnd::Str());
    buildHeader();
}

Gfx::AttributedText BTWelfareTableView::questionLine(std::int32_t questions, std::int32_t answers)
{
    const std::string first = ToolClass::numberTurnToString(questions);
    const std::string second = ToolClass::numberTurnToString(answers);
    // Both colour ranges are counted on the unconverted pieces, so they fit only while the
    // conversion keeps the number of characters.
    const Fnd::Str text(DetailTexts::converted(Fnd::format("共%@条提问，收到%@个回答，去逛逛吧！", first, second)));
    Gfx::AttributedText line = ToolClass::labelColor(text, Gfx::Color::rgb(0x288DFF), Fnd::Text16::length(first), 1);
    Gfx::TextAttributes blue;
    blue.color = Gfx::Color::rgb(0x288DFF);
    // The 7 is the one character before the first number plus the six between the two numbers.
    // With "12" as the first number, its range is 1 to 2 and the second number starts at 2 + 7 =
    // 9. A change to the sentence has to change this offset too.
    const std::size_t secondStart = Fnd::Text16::length(first) + 7;
    line.addAttributes({ secondStart, Fnd::Text16::length(second) }, blue);
    return line;
}

void BTWelfareTableView::buildHeader()
{
    const double width = DetailViews::screenWidth();
    // Both branches yield a temporary, a copy of the game or a default one, and the const
    // reference keeps it alive to the end of the method.
    const GameModel& game = m_gameModel ? *m_gameModel : GameModel();
    m_headView = UI::View::make({ 0, 0, width, 0 });
    m_headView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    auto self = sharedAs<BTWelfareTableView>();

    m_infoView = GameInfoView::make({ 16, 10, width - 32, GameInfoView::foldedCardHeight(game) }, m_gameModel);
    m_infoView->delegate = self;
    DetailViews::round(*m_infoView, 10);
    m_headView->addSubview(m_infoView);

    auto cards = BTGameCards::make(*m_headView, m_gameModel, self, self);
    m_welfareView = cards.welfare;
    m_rebateView = cards.rebate;

    // The button blocks are held by views that this tab owns, so they capture it weakly; a strong
    // capture would keep the tab alive through its own buttons.
    std::weak_ptr<BTWelfareTableView> weakSelf = self;
    // This block and the ones below start at y 0; relayoutHeader gives them their real position.
    m_questionView = card(m_headView.get(), { 16, 0, width - 32, 64 });
    DetailViews::label(m_questionView.get(), { 15, 10, width - 125, 25 }, DetailTexts::converted("【玩家问答区】带萌新进阶大神"),
        Gfx::Font::boldSystem(14), 0x232323);
    auto second = DetailViews::label(m_questionView.get(), { 15, 35, width - 125, 15 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    // Only the question count decides: at zero questions a fixed text replaces the sentence with
    // the numbers.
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
    // The arguments are length 4, then start 7: characters 7 to 10 are the feedback words, and 12
    // to 15, coloured below, are the customer service words. Both ranges depend on the exact
    // wording above.
    Gfx::AttributedText coloured = ToolClass::labelColor(feedback, Gfx::Color::rgb(0xFF9900), 4, 7);
    Gfx::TextAttributes orange;
    orange.color = Gfx::Color::rgb(0xFF9900);
    coloured.addAttributes({ 12, 4 }, orange);
    feedbackLabel->setAttributedText(coloured);
    // Two untitled buttons lie over the coloured words. At width 375 the sixteen 13-point
    // characters take about 208 and start near 84, so the feedback words span roughly 175 to 227,
    // inside this button's 150 to 236. The next button begins where this one ends and covers the
    // service words.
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
    // The test on the welfare card stands for both cards: the rebate card must exist whenever the
    // welfare card does.
    if (m_welfareView) {
        place(*m_welfareView, bottom + 10);
        place(*m_rebateView, m_welfareView->frame().maxY() + 10);
        bottom = m_rebateView->frame().maxY();
    }
    place(*m_questionView, bottom + 10);
    place(*m_feedbackView, m_questionView->frame().maxY());
    place(*m_commentTitleView, m_feedbackView->frame().maxY() + 10);
    // The frame is completed before the hand-over, so the table receives the header at its full
    // height.
    m_headView->setFrame({ 0, 0, DetailViews::screenWidth(), m_commentTitleView->frame().maxY() });
    tableView()->setTableHeaderView(m_headView);
}

// The delta is added to the present height, so a negative one shrinks the card; the name is
// ignored.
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

// The block is given the stored pointer as it is, so it can receive a null game.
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

// The 10 repeats the reply gap passed to the base in the constructor. The two must stay equal, or
// this height differs from the one the list uses for its rows.
double BTWelfareTableView::getCellHeight(const CommentModel& comment) { return commentCellHeight(comment, 10); }

// Gives the base this tab's delegate as its general host type, or null once the host is gone; the
// base tests for null before each use.
std::shared_ptr<WelfareScrollDelegate> BTWelfareTableView::commentHost() const { return delegate.lock(); }
