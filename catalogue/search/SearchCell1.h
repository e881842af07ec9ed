#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Str.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// A keyword-suggestion row: the game's name with the typed keyword stressed, its type badge and
// its discount. No list of the client makes it.
class SearchCell1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(SearchCell1, BaseTableViewCell)

    void initSubview() override;
    void setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& kw);

    std::shared_ptr<UI::ImageView> iconImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::View> lineView;
};
