#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string_view>

namespace UI {
class ImageView;
}

// A card of the home page's inserted-ad carousel: one picture filling the content view.
// Dequeued with its class name as reuse identifier.
class CommendGameInsertADViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendGameInsertADViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;

    std::shared_ptr<UI::ImageView> icon;
};
