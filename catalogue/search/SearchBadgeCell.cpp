/*
 * Lays out the common parts of a badge row once, then refills them for each game.
 */
#include "catalogue/search/SearchBadgeCell.h"

#include "kernel/models/GameModel.h"
#include "platform/ui/Screen.h"

void SearchBadgeCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    // lineX() is virtual and asked here rather than in a constructor, so a derived row's own value
    // counts.
    parts = SearchRowParts::add(content, Gfx::Font::boldSystem(16), lineX());
    typeLab = SearchRowParts::addTypeBadge(content);
    button = SearchRowParts::addButton(content);
}

void SearchBadgeCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the row keeps what it showed before.
    if (!m_gameModel)
        return;
    SearchRowParts::showIconAndName(parts, m_gameModel->gameicon, m_gameModel->gamename, UI::Screen::main().width() * 0.42);
    SearchRowParts::showTypeBadge(*typeLab, *parts.nameLab, m_gameModel->game_type);
}
