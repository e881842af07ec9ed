/*
 * Shrinks the cells of a flow layout by their distance from the middle of the requested rect,
 * leaving their placement to the base class.
 */
#include "platform/ui/CarouselFlowLayout.h"

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <algorithm>
#include <cmath>

namespace UI {

double CarouselFlowLayout::scaleAtDistance(double distance) const
{
    if (scaleFactor == 0 || activeDistance <= 0)
        return 1;
    // Distance counts alike on both sides. With scaleFactor 0.2 and activeDistance 400, -100 gives
    // 1 - 0.2 * 0.25 = 0.95, and 600 is capped to give 0.8.
    double reach = std::min(std::abs(distance), activeDistance) / activeDistance;
    return 1 - scaleFactor * reach;
}

CollectionViewLayoutAttributesList CarouselFlowLayout::layoutAttributesForElementsInRect(const Gfx::Rect& rect)
{
    auto list = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    if (scaleFactor == 0)
        return list;
    double centre = rect.midX();
    for (auto& attributes : list) {
        if (!attributes || !attributes->isCell())
            continue;
        double scale = scaleAtDistance(attributes->frame().midX() - centre);
        attributes->setTransform(Gfx::AffineTransform::scale(scale, scale));
    }
    return list;
}

}
