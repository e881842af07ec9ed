#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/Str.h"

// The busy indicator the transport shows while a request that is not silent runs: the
// platform's indicator (Svc::BusyIndicator, drawn over the key window), shown without text and
// taken down by any dismiss, whoever showed it. One per Environment
// (`ProgressHUD::shared()`). Main thread.
class ProgressHUD {
public:
    explicit ProgressHUD(Fnd::Environment&) { }
    ProgressHUD(const ProgressHUD&) = delete;
    ProgressHUD& operator=(const ProgressHUD&) = delete;

    static ProgressHUD& shared();

    void show();
    // Shows it with a status text (an upload's progress, a refusal), or changes its text.
    void show(const Fnd::Str& status);
    // Shows a success status, then takes the indicator down after `delay` seconds unless it
    // was shown or taken down again meanwhile.
    void showSuccess(const Fnd::Str& status, double delay);
    // Shows the error state with its text, taken down the same way after `delay` seconds.
    void showError(const Fnd::Str& status, double delay);
    void dismiss();

    bool isVisible() const { return m_visible; }
    int showCount() const { return m_shows; }
    int dismissCount() const { return m_dismissals; }

private:
    // Takes the indicator down after `delay` unless it was shown or taken down meanwhile.
    void dismissAfter(double delay);

    bool m_visible { false };
    int m_shows { 0 };
    int m_dismissals { 0 };
    // Counts shows and dismissals, so a delayed dismissal knows it is still due.
    unsigned m_generation { 0 };
};
