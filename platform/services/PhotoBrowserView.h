#pragma once

#include "platform/services/PhotoBrowser.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {
class ImageView;
class Label;
}

namespace Svc {

// The photo browser drawn by the kit: black over the whole window, one picture per page of a
// paging scroll view, the counter "i/n" at the top. A page shows the data source's placeholder
// (or a grey tile without one) until its full-size picture arrives through the image loader;
// the current page and its neighbours are loaded. A swipe or the arrow keys page; a tap or
// Escape closes it, the picture shrinking back to the source's thumbnail of the page shown.
class PhotoBrowserView : public UI::View, public UI::ScrollViewDelegate, public UI::KeyResponder {
public:
    UI_OBJECT(PhotoBrowserView, UI::View)

    static constexpr double closeDuration = 0.25;

    // Fills the window with the browser on `currentIndex` (clamped to the pictures).
    void open(UI::Window& window, int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource, int type);
    // Shrinks back to the thumbnail, then leaves the window; `closed` runs once it has left.
    void close();
    bool isClosing() const { return m_closing; }

    int currentIndex() const { return m_index; }
    int imageCount() const { return static_cast<int>(m_pages.size()); }
    // Pages to a picture (clamped), animated as the arrow keys do.
    void showPage(int index, bool animated);
    const std::shared_ptr<UI::ImageView>& pageView(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    // Whether the page shows its full-size picture.
    bool isLoaded(int index) const { return m_loaded.at(static_cast<std::size_t>(index)); }
    const std::shared_ptr<UI::Label>& counterLabel() const { return m_counter; }
    const std::shared_ptr<UI::ScrollView>& scrollView() const { return m_scroll; }
    // The source's thumbnail the browser returns to from `index`, in window coordinates; an
    // empty rect when the source has gone or shows none.
    Gfx::Rect thumbnailFrame(int index) const;

    bool pressKey(UI::KeyInput key) override;
    void layoutSubviews() override;
    void scrollViewDidScroll(UI::ScrollView&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(UI::ScrollView&) override;

private:
    void setIndex(int index);
    void loadAround(int index);
    void load(int index);

    std::shared_ptr<UI::ScrollView> m_scroll;
    std::shared_ptr<UI::Label> m_counter;
    std::vector<std::shared_ptr<UI::ImageView>> m_pages;
    std::vector<bool> m_loaded;
    std::vector<bool> m_asked;
    std::weak_ptr<UI::View> m_source;
    std::weak_ptr<PhotoBrowserDataSource> m_dataSource;
    int m_index { 0 };
    int m_type { 0 };
    bool m_closing { false };
};

}
