#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A game collection of the channel lists: cover, title, description, up to three tag chips and
// a "查看" pill that a festival theme's picture may cover. A tap is the list's.
class InsideGameCollectCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(InsideGameCollectCell, UI::TableViewCell)

    static std::shared_ptr<InsideGameCollectCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    // The names of a labels text split at every ","; "" gives one empty name, nil none.
    static std::vector<std::string> labelNames(const Fnd::Str& labels);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> checkLab;
    std::shared_ptr<UI::ImageView> checkImg;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
