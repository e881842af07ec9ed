#pragma once

#include "platform/ui/CollectionViewFlowLayout.h"

namespace UI {

// The horizontal flow layout of a card carousel: cards off the visible centre shrink by
// scaleFactor × distance / activeDistance (the distance capped at activeDistance).
class CarouselFlowLayout : public CollectionViewFlowLayout {
public:
    UI_OBJECT(CarouselFlowLayout, CollectionViewFlowLayout)

    double scaleFactor { 0 };
    double activeDistance { 400 };

    CollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const Gfx::Rect& rect) override;
    // The scale of a card whose centre lies `distance` points from the visible centre.
    double scaleAtDistance(double distance) const;
};

}
