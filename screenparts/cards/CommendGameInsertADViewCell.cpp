/*
 * Shows a single picture stretched over a carousel slide; the carousel's owner loads the image
 * into icon.
 */
#include "screenparts/cards/CommendGameInsertADViewCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"

// The carousels make their slides by this name.
UI_REGISTER_CLASS(CommendGameInsertADViewCell)

void CommendGameInsertADViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    icon = UI::ImageView::make(contentView()->bounds());
    icon->setClipsToBounds(true);
    icon->setContentMode(Gfx::ContentMode::ScaleToFill);
    contentView()->addSubview(icon);
}

void CommendGameInsertADViewCell::layoutSubviews()
{
    UI::CollectionViewCell::layoutSubviews();
    // Refitted after the base layout, since the content view's bounds can differ from those at
    // creation.
    icon->setFrame(contentView()->bounds());
}
