#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/Str.h"

// The busy indicator the transport shows while a request that is not silent runs: the
// platform's indicator (Svc::BusyIndicator, drawn over the key window), shown without text and
// taken down by any dismiss, whoever showed it. One per Environment
// (`BusyIndicator::shared()`). Main thread.
class BusyIndicator {
public:
    explicit BusyIndicator(Fnd::Environment&) { }
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    static BusyIndicator& shared();

    void show();
    // Shows it with a status text (an upload's progress, a refusal), or changes its text.
    void show(const Fnd::Str& status);
    void dismiss();

    bool isVisible() const { return m_visible; }
    int showCount() const { return m_shows; }
    int dismissCount() const { return m_dismissals; }

private:
    bool m_visible { false };
    int m_shows { 0 };
    int m_dismissals { 0 };
};
