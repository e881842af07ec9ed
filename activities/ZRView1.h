#pragma once

#include "screenparts/activities/ZRView.h"

// The share panel as a page lays it in place (the share page): the same actions and duties as
// `ZRView`.
class ZRView1 : public ZRView {
public:
    UI_OBJECT_IDENTITY(ZRView1, ZRView)
    static std::shared_ptr<ZRView1> make(const Gfx::Rect& frame, const Fnd::Json& dic) { return build(makeView<ZRView1>(frame), dic); }
};
