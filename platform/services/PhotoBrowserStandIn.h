#pragma once

#include "platform/services/PhotoBrowser.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records show with what the data source answers for every page ("pages": index, whether a
// placeholder came, the full-size address or null), so tests see what a person would. Tests
// page with showPage; dismiss records the page it closed on and the thumbnail it returns to.
class PhotoBrowserStandIn : public PhotoBrowser, public ServiceStandIn {
public:
    explicit PhotoBrowserStandIn(Fnd::Environment&);

    static PhotoBrowserStandIn& shared();

    void show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource, int type = 0) override;
    void dismiss() override;
    bool isShowing() const override { return m_showing; }

    // Swipes to a page of the browser showing (clamped to its pictures).
    void showPage(int index);
    int currentIndex() const { return m_index; }

private:
    bool m_showing { false };
    int m_index { 0 };
    int m_count { 0 };
    int m_type { 0 };
};

}
