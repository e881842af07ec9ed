#pragma once

#include "platform/services/PhotoBrowser.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records show with what the data source answers for every page ("pages": index, whether a
// placeholder came, the full-size address or null), so tests see what a person would.
class PhotoBrowserStandIn : public PhotoBrowser, public ServiceStandIn {
public:
    explicit PhotoBrowserStandIn(Fnd::Environment&);

    static PhotoBrowserStandIn& shared();

    void show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource) override;
    void dismiss() override;
    bool isShowing() const override { return m_showing; }

private:
    bool m_showing { false };
};

}
