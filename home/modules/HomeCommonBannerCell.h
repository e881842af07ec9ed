#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace UI {
class ImageView;
}

// A card of the common channel page's banner carousel: one picture filling the cell, its
// corners rounded by s(10). Made by the carousel from its class name.
class HomeCommonBannerCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(HomeCommonBannerCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<UI::ImageView> icon;
};
