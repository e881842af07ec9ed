#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace UI {

class CollectionViewCell;

// The settings of a card carousel (CardCarousel): the cards' size, gaps and insets, how cards
// off the centre shrink, looping and automatic advance, the page dots, the cell class that draws
// a card and the callbacks. Settings without an effect here (marquee, vertical, overlap,
// effect, position, content offset factor, screen scale) are kept as given.
struct CarouselParam {
    Gfx::Rect frame;
    Gfx::Size itemSize;
    double itemSpacing { 0 };
    Gfx::EdgeInsets sectionInset;

    // Cards away from the centre shrink by scaleFactor × distance / activeDistance (at most
    // by scaleFactor) when scale is on.
    bool scale { false };
    double scaleFactor { 0 };
    double activeDistance { 400 };
    double effectHeight { 1 };
    double contentOffsetFactor { 0.5 };
    bool specialEffect { false };
    bool cardOverlap { false };
    int effect { 0 };
    int itemPosition { 0 };
    double screenScale { 1 };
    double alpha { 1 };
    bool marquee { false };
    double marqueeRate { 4 };
    bool vertical { false };

    // The card centred first.
    std::int64_t selectIndex { 0 };
    // Endless loop: the last card is followed by the first.
    bool repeat { false };
    // One card further every autoScrollSecond seconds, while not dragged.
    bool autoScroll { false };
    double autoScrollSecond { 3 };
    bool canFingerSliding { true };

    // Page dots: shown or not, colours, pictures, sizes, corner radius and the gap on each side
    // of the current dot.
    bool showPageControl { true };
    Gfx::Color dotColor { Gfx::Color::whiteColor() };
    Gfx::Color currentDotColor { Gfx::Color::whiteColor() };
    std::shared_ptr<const Gfx::Image> dotImage;
    std::shared_ptr<const Gfx::Image> currentDotImage;
    Gfx::Size dotSize { 7, 7 };
    Gfx::Size currentDotSize { 7, 7 };
    double dotCornerRadius { 3.5 };
    double currentDotSpacing { 9 };

    // The cell class of a card, made by name through the class registry; also the reuse
    // identifier. imageKey names the cell's picture view for the host.
    std::string cellClassName;
    std::string imageKey;

    // Fills a card for the data entry at index (0 ≤ index < the carousel's item count).
    std::function<void(CollectionViewCell& cell, std::int64_t index)> myCell;
    // A tap on a card: the entry index.
    std::function<void(std::int64_t index)> clickIndex;
    // The card now centred, after every change of it.
    std::function<void(std::int64_t index)> centerIndex;
    // Scrolling came to rest with this card centred.
    std::function<void(std::int64_t index)> scrollEnd;
};

}
