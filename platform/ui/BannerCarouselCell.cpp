/*
 * Holds one view inside the cell's content view, swaps it on setItemView and fits it to the
 * content bounds again at each layout.
 */
#include "platform/ui/BannerCarouselCell.h"

namespace UI {

void BannerCarouselCell::setItemView(const std::shared_ptr<View>& view)
{
    // Setting the same view again leaves it in place.
    if (m_itemView == view)
        return;
    if (m_itemView)
        m_itemView->removeFromSuperview();
    m_itemView = view;
    if (m_itemView) {
        m_itemView->setFrame(contentView()->bounds());
        contentView()->addSubview(m_itemView);
    }
}

void BannerCarouselCell::layoutSubviews()
{
    CollectionViewCell::layoutSubviews();
    if (m_itemView)
        m_itemView->setFrame(contentView()->bounds());
}

}
