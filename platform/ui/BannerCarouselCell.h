#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace UI {

// A page of a plain banner carousel: holds the data source's view, filling the cell.
class BannerCarouselCell : public CollectionViewCell {
public:
    UI_OBJECT(BannerCarouselCell, CollectionViewCell)

    // Replaces the view shown (null shows none).
    void setItemView(const std::shared_ptr<View>& view);
    void layoutSubviews() override;

private:
    std::shared_ptr<View> m_itemView;
};

}
