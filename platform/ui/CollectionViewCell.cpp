/*
 * Creates the cell's content view once, keeps it sized to the cell and resets state between uses.
 */
#include "platform/ui/CollectionViewCell.h"

namespace UI {

void CollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    CollectionReusableView::initWithFrame(frame);
    // A repeated init keeps the existing content view and its subviews.
    if (m_contentView)
        return;
    m_contentView = View::make(bounds());
    addSubview(m_contentView);
}

void CollectionViewCell::prepareForReuse()
{
    CollectionReusableView::prepareForReuse();
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::layoutSubviews()
{
    CollectionReusableView::layoutSubviews();
    Gfx::Rect b = bounds();
    m_contentView->setFrame({ 0, 0, b.width(), b.height() });
}

}
