#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// The slim game row for picking a game to trade: clock icon, name (with its downline time in
// brackets), the type tag worded from the search texts and a grey discount or "可回收".
class SearchCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(SearchCell, UI::TableViewCell)

    static std::shared_ptr<SearchCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> clockImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> tipLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
