#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// A square of the picture grid: the thumbnail, a delete button at its top right corner and a
// video badge.
class QuillImagesCell : public UI::CollectionViewCell {
public:
    UI_OBJECT_IDENTITY(QuillImagesCell, UI::CollectionViewCell)

    static constexpr const char* reuseIdentifier = "QuillImagesCell";

    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;

    const std::shared_ptr<UI::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UI::Button>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<UI::ImageView>& videoImageView() const { return m_videoImageView; }

private:
    std::shared_ptr<UI::ImageView> m_imageView;
    std::shared_ptr<UI::Button> m_deleteBtn;
    std::shared_ptr<UI::ImageView> m_videoImageView;
};
