/*
 * Builds and fills a ranking row whose genre line ends in a badge for games with is_flash equal to
 * 1. initWithStyle must come first: it takes the common views from RankRowParts::add, then places
 * the badge by their frames. setGameModel with an index refills those views, working from left to
 * right because the badge's place depends on the measured genre.
 */
#include "catalogue/RankBTGameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<RankBTGameCell> RankBTGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<RankBTGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void RankBTGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    parts = RankRowParts::add(content, 7, 0, 30);

    // The genre line starts at the name's bottom edge here, so a badge 1 lower and 12 high stays
    // within its 16. The x is provisional: a fill moves it.
    auto badge = GameRowParts::addFlashBadge(
        content, Gfx::Rect { parts.genreLab->frame().maxX(), parts.nameLab->frame().maxY() + fit(1), fit(44), fit(12) });
    m_disView = badge.view;
    m_disLayer = badge.layer;
    m_disLab = badge.label;
    m_disView->setBackgroundColor(Gfx::Color::rgb(0xFF3B30));
    m_disView->setHidden(true);
    m_disLab->setText(ZMChineseConvert::languageAutoConvert("限时折扣"));

    GameRowParts::addChipSlots(content, tagSlots);
}

void RankBTGameCell::setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep what the previous fill left.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();
    RankRowParts::showPlaceIconAndAction(parts, model, cellIndex);
    parts.nameLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));

    std::string genre = ZMChineseConvert::languageAutoConvert(model.genre_str);
    parts.genreLab->setText(genre);
    Gfx::Rect genreFrame = parts.genreLab->frame();
    double genreWidth = GameRowParts::textWidth(Fnd::Json(genre), parts.genreLab->font(), width - UI::Screen::fitted(139), 0.5);
    parts.genreLab->setFrame({ genreFrame.x(), genreFrame.y(), genreWidth, genreFrame.height() });

    // Needs the genre's new frame from just above: a genre ending at 200 puts the badge at 200
    // plus the fitted 5.
    Gfx::Rect badge = m_disView->frame();
    m_disView->setFrame({ parts.genreLab->frame().maxX() + UI::Screen::fitted(5), badge.y(), badge.width(), badge.height() });
    // Set both ways, since a reused cell may still show its last game's badge.
    m_disView->setHidden(model.is_flash != 1);

    GameRowParts::showTintedChips(*contentView(), model, tagSlots, 2, parts.headImg->frame().maxX() + UI::Screen::fitted(7),
        parts.genreLab->frame().maxY() + 2);
}
