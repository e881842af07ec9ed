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
    static const char* staticClassName() { return "CommendGameInsertADViewCell"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::CollectionViewCell::isKindOfClassNamed(name);
    }
    static std::shared_ptr<CommendGameInsertADViewCell> make(const Gfx::Rect& frame = {})
    {
        return makeView<CommendGameInsertADViewCell>(frame);
    }

    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;

    std::shared_ptr<UI::ImageView> icon;
};
