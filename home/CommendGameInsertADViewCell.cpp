/*
 * Fills a collection cell with one clipped picture, stretched without regard to its proportions,
 * and fits it to the content view again on every layout pass.
 */
#include "home/CommendGameInsertADViewCell.h"

#include "platform/ui/ImageView.h"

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
    icon->setFrame(contentView()->bounds());
}
