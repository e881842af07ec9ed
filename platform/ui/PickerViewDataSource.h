#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>

namespace UI {

class PickerView;

// Where a picker view's wheels and rows come from; the titles too (rows without a title
// are blank).
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual std::int64_t numberOfComponentsInPickerView(PickerView&) = 0;
    virtual std::int64_t numberOfRowsInComponent(PickerView&, std::int64_t component) = 0;
    virtual Fnd::Str titleForRow(PickerView&, std::int64_t, std::int64_t) { return {}; }
};

}
