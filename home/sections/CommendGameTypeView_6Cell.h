#pragma once

#include "home/sections/CommendGameTypeView_6CellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
}

// A guide card of the guide module: picture, "推荐" tag, title, summary and editor. A tap opens
// the guide article (or the guide list without an id), behind the login gate.
class CommendGameTypeView_6Cell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendGameTypeView_6Cell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameData(const Fnd::Json& guide);
    // The tap button's action.
    void toGameDetailVC();

    Fnd::Json m_gameData { Fnd::Json::object() };
    std::weak_ptr<CommendGameTypeView_6CellDelegate> delegate;

    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<UI::ImageView> iconImg;
    std::shared_ptr<UI::Label> editorNameLab;
    std::shared_ptr<UI::Button> tapButton;
};
