/*
 * Shows one picture over the whole cell, sized from the content view's bounds at creation.
 */
#include "home/modules/HomeCommonBannerCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(HomeCommonBannerCell)

void HomeCommonBannerCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    icon = UI::ImageView::make(contentView()->bounds());
    icon->setClipsToBounds(true);
    contentView()->addSubview(icon);
    // Without clipping here the picture would cover the rounded corners.
    contentView()->setClipsToBounds(true);
    contentView()->layer().setCornerRadius(UI::Screen::fitted(10));
}
