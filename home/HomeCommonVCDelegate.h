#pragma once

namespace UI {
class ScrollView;
}

// The scroll callbacks that the home tab serves for its channel pages. The common page holds
// a delegate but never calls it.
class HomeCommonVCDelegate {
public:
    virtual ~HomeCommonVCDelegate() = default;
    virtual void zkScroll(UI::ScrollView&) { }
    virtual void zkScrollDidEndDecelerating() { }
    virtual void zkScrollDidEndDragging() { }
};
