/*
 * Creates the three subviews of a grid square once and places them anew at each layout pass. What
 * they show, and whether badge, delete button and border appear, is set by the grid when it hands
 * out the cell.
 */
#include "screenparts/pictures/QuillImagesCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

void QuillImagesCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    m_imageView = UI::ImageView::make();
    m_imageView->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    // Only the colour is fixed here; the grid sets the width, 2 for the add tile and 0 for
    // pictures.
    m_imageView->layer().setBorderColor(Gfx::Color::rgb(0xEEEEEE));
    contentView()->addSubview(m_imageView);

    m_videoImageView = UI::ImageView::make();
    m_videoImageView->setImage(UI::Image::named("MMVideoPreviewPlay"));
    m_videoImageView->setHidden(true);
    contentView()->addSubview(m_videoImageView);

    // Added last so that it lies above the picture and the badge.
    m_deleteBtn = UI::Button::make();
    m_deleteBtn->setImage(UI::Image::named("photo_delete"));
    contentView()->addSubview(m_deleteBtn);
}

void QuillImagesCell::layoutSubviews()
{
    UI::CollectionViewCell::layoutSubviews();
    Gfx::Rect area = bounds();
    m_imageView->setFrame(area);
    // The badge is a third of the width, centred: a 90 by 90 square gives a 30 by 30 badge at (30,
    // 30).
    double badge = area.width() / 3;
    m_videoImageView->setFrame({ (area.width() - badge) / 2, (area.height() - badge) / 2, badge, badge });
    m_deleteBtn->setFrame({ area.width() - 20, 0, 20, 20 });
}
