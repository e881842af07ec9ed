#pragma once

#include <cstdint>

namespace UI {

class PickerView;

// Told when the user settles a wheel on a row (not when the code selects one).
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual void didSelectRow(PickerView&, std::int64_t, std::int64_t) { }
};

}
