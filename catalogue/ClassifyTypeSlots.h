#pragma once

#include <array>

// The places of the type buttons of the classify pages, from the home codes: for BT, discount
// and H5 in this order, p its channel position (typeIndexBT, typeIndexZK, typeIndexH5) and r
// typeIndexTJ, slot p - 1 when 1 <= r < p, else p; 0 means no button. A button whose slot an
// earlier one took takes the next free slot to its right.
class ClassifyTypeSlots {
public:
    ClassifyTypeSlots() = delete;

    static std::array<int, 3> slots();
};
