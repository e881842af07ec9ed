#pragma once

#include "platform/services/BusyIndicator.h"
#include "platform/services/ServiceStandIn.h"

#include <memory>

namespace UI {
class View;
}

namespace Svc {

// Records show and dismiss and draws a small dark panel with a spinner (and the text) in the
// middle of the key window, when there is one. The panel's accessibility id is viewIdentifier.
class BusyIndicatorStandIn : public BusyIndicator, public ServiceStandIn {
public:
    static constexpr const char* viewIdentifier = "BusyIndicator";

    explicit BusyIndicatorStandIn(Fnd::Environment&);
    ~BusyIndicatorStandIn() override;

    static BusyIndicatorStandIn& shared();

    void show(const Fnd::Str& text = Fnd::Str()) override;
    void showError(const Fnd::Str& text) override;
    void dismiss() override;
    bool isVisible() const override { return m_visible; }

    int showCount() const { return callCount("show"); }
    int dismissCount() const { return callCount("dismiss"); }
    const Fnd::Str& text() const { return m_text; }
    // Whether it shows the error state.
    bool isError() const { return m_error; }
    // The panel while it is on screen.
    std::shared_ptr<UI::View> view() const { return m_view; }

private:
    void buildView();

    bool m_visible { false };
    bool m_error { false };
    Fnd::Str m_text;
    std::shared_ptr<UI::View> m_view;
};

}
