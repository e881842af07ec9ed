#pragma once

#include "catalogue/search/SearchBadgeCell.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>

// The gift row of the search results: the game, its type badge, the number of gift packs
// ("36种礼包") and the inert "领取" button.
class Search_Cell2 : public SearchBadgeCell {
public:
    UI_OBJECT_IDENTITY(Search_Cell2, SearchBadgeCell)

    static std::shared_ptr<Search_Cell2> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setGameModel(std::shared_ptr<GameModel> game) override;
    // "card" titles the button "领取".
    void setSearchType(const Fnd::Str& type);

    std::shared_ptr<UI::ImageView> giftImg;

protected:
    double lineX() const override { return 88; }
};
