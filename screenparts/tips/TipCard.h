#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Geometry.h"

#include <string>

// What the tip cards share: the header title with a picture in front, and holding the visible
// screen's swipe-back while a card is shown.
class TipCard {
public:
    TipCard() = delete;

    // The picture of that name (an empty place when there is none) at `pictureBounds`, then the
    // title in white, system font 16.
    static Gfx::AttributedText pictureTitle(const std::string& imageName, const Gfx::Rect& pictureBounds, const std::string& title);
    // Turns the swipe-back of the visible screen's navigation controller on or off (the
    // visible screen may be that controller itself).
    static void setSwipeBackOfCurrentScreen(bool enabled);
};
