#pragma once

#include "screenparts/lists/SearchRowParts.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

// The base of the gift and server rows of the search results: the shared parts with a bold
// name, the type badge by game type and the inert button; the rows fill the second line.
class SearchBadgeCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(SearchBadgeCell, UI::TableViewCell)

    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // Keeps the game and shows its icon, name and badge.
    virtual void setGameModel(std::shared_ptr<GameModel> game);

    SearchRowParts::Parts parts;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Button> button;

protected:
    // Where the second line starts.
    virtual double lineX() const { return 70; }

    std::shared_ptr<GameModel> m_gameModel;
};
