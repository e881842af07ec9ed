/*
 * Draws a game's servers as a sideways strip of cells, each with its opening time, a dot and a
 * name badge, or a picture with a note when there is no list. make() stores the game and sets the
 * frame, then builds once; nothing is redrawn as time passes. Each list entry becomes its own
 * GameModel in m_serverAry, whose size also places the next cell and gives the content width.
 */
#include "gamedetail/tabs/GameServerView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<GameServerView> GameServerView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<GameServerView>();
    view->m_gameModel = game ? game : std::make_shared<GameModel>();
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

std::string GameServerView::timeText(std::int64_t begin, std::int64_t now)
{
    // Compares calendar days, not hours: an opening at 23:50 seen at 00:10 is another day and gets
    // the date form.
    if (ToolClass::getDateFromTimestamp(begin, "yyyy-MM-dd") == ToolClass::getDateFromTimestamp(now, "yyyy-MM-dd"))
        return Fnd::format("%@ %@", DetailTexts::converted(DetailTexts::gameDetail(41)), ToolClass::getDateFromTimestamp(begin, "HH:mm"));
    return ToolClass::getDateFromTimestamp(begin, "MM-dd HH:mm");
}

void GameServerView::initSubview()
{
    const double width = frame().width();
    // Taken from the screen, not the frame: a screen of 390 gives cells of 110.
    m_viewW = (DetailViews::screenWidth() - 60) / 3;
    auto title = DetailViews::label(this, { 12, 3, 70, 30 }, "·游戏开服", Gfx::Font::boldSystem(14), 0x222222);
    DetailViews::label(this, { title->frame().maxX(), 3, 200, 30 }, "(仅供参考，以实际开服为准)", Gfx::Font::system(11), 0x999999);
    const Fnd::Json& servers = m_gameModel->serverlist;
    // This branch leaves m_scrollView null and m_serverAry empty, so users of scrollView() must
    // check it.
    if (!servers.isArray() || servers.empty()) {
        auto picture = DetailViews::picture(this, { 49, 39.5, 74, 56 }, UI::Image::named("no_open_server"));
        const double x = picture->frame().maxX() + 10;
        auto note = DetailViews::label(this, { x, 34.5, width - 49 - picture->frame().maxX() - 10, 56 },
            "此游戏为动态开服，无开服表， 请以游戏内实际开服为准。", Gfx::Font::system(11), 0x666666);
        note->setNumberOfLines(0);
        return;
    }
    // Added before the strip so that the dots lie over it. Both are centred at 62.5: the line at
    // 61.5 + 1, a dot at 33 + 26.5 + 3.
    DetailViews::box(this, { 15, 61.5, width - 30, 2 }, 0xC1DEFF);
    m_scrollView = UI::ScrollView::make({ 15, 33, width - 30, 67 });
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_scrollView);
    // Read once, so that all cells are judged against the same moment.
    const std::int64_t now = ToolClass::getCurrentTime();
    for (const auto& entry : servers.items()) {
        auto server = GameModel::modelWithDict(entry);
        // Must be read before the push: the size is still this cell's index, 0 for the first.
        const double x = static_cast<double>(m_serverAry.size()) * m_viewW;
        m_serverAry.push_back(server);
        const std::int64_t begin = Fnd::Json(server->begintime).int64Value();
        // A server opening exactly now counts as open and is grey.
        const std::uint32_t color = begin > now ? 0x288DFF : 0x999999;
        auto cell = UI::View::make({ x, 0, m_viewW, 67 });
        m_scrollView->addSubview(cell);
        DetailViews::label(cell.get(), { 0, 0, m_viewW, 30 }, timeText(begin, now), Gfx::Font::system(11), begin > now ? 0x288DFF : 0x666666,
            Gfx::TextAlignment::Center);
        auto dot = DetailViews::box(cell.get(), { m_viewW / 2 - 3, 26.5, 6, 6 }, begin > now ? 0x288DFF : 0xC1C1C1);
        DetailViews::round(*dot, 3);
        auto badge = DetailViews::label(cell.get(), { m_viewW / 2 - 25, 37.5, 50, 15 }, DetailTexts::converted(server->servername),
            Gfx::Font::system(11), 0xFFFFFF, Gfx::TextAlignment::Center);
        badge->setBackgroundColor(Gfx::Color::rgb(color));
        DetailViews::round(*badge, 7.5);
    }
    m_scrollView->setContentSize({ static_cast<double>(m_serverAry.size()) * m_viewW, 67 });
}
