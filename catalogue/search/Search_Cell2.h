#pragma once

#include "catalogue/search/SearchRowParts.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

// The gift row of the search results: the game, its type badge, the number of gift packs
// ("36种礼包") and the inert "领取" button.
class Search_Cell2 : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(Search_Cell2, UI::TableViewCell)

    static std::shared_ptr<Search_Cell2> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    // "card" titles the button "领取".
    void setSearchType(const Fnd::Str& type);

    SearchRowParts::Parts parts;
    std::shared_ptr<UI::ImageView> giftImg;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Button> button;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
