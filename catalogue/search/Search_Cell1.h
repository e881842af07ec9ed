#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;
class Search_Cell1CellDelegate;

namespace UI {
class ImageView;
class Label;
class View;
}

// The game row of the search results: icon, bold name, the type tag ("BT", "折扣", "H5"), size
// and genre, and the discount in red at the right edge (only for 0 < discount < 10). A game of
// another type keeps the previous game's tag. The row never reports anything.
class Search_Cell1 : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(Search_Cell1, UI::TableViewCell)

    static std::shared_ptr<Search_Cell1> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    std::shared_ptr<Search_Cell1CellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<Search_Cell1CellDelegate> delegate) { m_delegate = std::move(delegate); }
    // Does nothing; no control sends it.
    void cellBtnClick() { }

    std::shared_ptr<UI::ImageView> m_gameIcon;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::Label> m_contentLab;
    std::shared_ptr<UI::Label> m_discountLabel;
    std::shared_ptr<UI::View> m_lineView;

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::weak_ptr<Search_Cell1CellDelegate> m_delegate;
};
