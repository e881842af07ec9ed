#pragma once

#include "screenparts/lists/SearchRowParts.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

// The activity row of the search results: the game's icon, the activity's title, a fixed
// publication line and the arrow.
class Search_Cell3 : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(Search_Cell3, UI::TableViewCell)

    // The publication date every activity row shows: no field of the reply names one.
    static constexpr const char* publishedDate = "2018-11-17";

    static std::shared_ptr<Search_Cell3> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setGameModel(std::shared_ptr<GameModel> game);

    SearchRowParts::Parts parts;
    std::shared_ptr<UI::ImageView> markImg;
    std::shared_ptr<UI::ImageView> arrowImg;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
