#pragma once

#include "platform/render/Bitmap.h"

namespace Gfx {

// Resamples a bitmap to another size with a filter that averages, over a smaller size, the
// source pixels each target pixel covers (edges repeat their pixels rather than fade).
class BitmapScaler {
public:
    static Bitmap scaled(const Bitmap& source, int width, int height);
};

}
