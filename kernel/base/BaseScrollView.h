#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>
#include <optional>
#include <vector>

class NestedScrollTab;

// The outer scroll view of the detail pages: its pan gesture recognizes together with any
// other, so the scroll views of the tab pages inside it move at the same time.
//
// Nested scrolling, once a docking offset D is set: the content moves until its offset
// reaches D and is held there; at D `canScroll` turns NO and every nested tab is told
// `setVcCanScroll(true)`, so the drag goes on in the shown tab's list. While `canScroll` is NO
// the offset stays at D. "leaveTop" (a tab's list back at its top) turns `canScroll` YES and
// tells the hand-back tab `setVcCanScroll(false)`: the page moves again. The delegate hears
// of every scroll after these rules have run.
class BaseScrollView : public UI::ScrollView {
public:
    UI_OBJECT(BaseScrollView, UI::ScrollView)

    std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(
        UI::GestureRecognizer&, UI::GestureRecognizer&) override;

    // Turns nested scrolling on (or moves the docking offset) and starts observing "leaveTop".
    void setDockOffset(double offset);
    // YES while the page may move (at start), NO while a tab's list scrolls.
    bool canScroll() const { return m_canScroll; }
    void setCanScroll(bool canScroll) { m_canScroll = canScroll; }
    // Tabs told YES when the page docks, those that still exist; held weakly.
    void addNestedTab(const std::shared_ptr<NestedScrollTab>& tab);
    // The tab told NO on "leaveTop"; held weakly.
    void setHandBackTab(const std::shared_ptr<NestedScrollTab>& tab) { m_handBackTab = tab; }

protected:
    void contentOffsetDidChange() override;

private:
    void dock();
    void leaveTop();

    std::optional<double> m_dockOffset;
    std::vector<std::weak_ptr<NestedScrollTab>> m_tabs;
    std::weak_ptr<NestedScrollTab> m_handBackTab;
    bool m_canScroll { true };
    bool m_observing { false };
    bool m_holding { false };
};
