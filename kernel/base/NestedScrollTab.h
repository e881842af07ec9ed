#pragma once

namespace UI {
class ScrollView;
}

// The tab side of nested scrolling (the page side is BaseScrollView): a tab view inside a page
// whose outer scroll docks. While `vcCanScroll` is NO the tab's list is held at its top; while
// it is YES the list scrolls until it is pulled back to its top, where the tab sets it NO and
// posts "leaveTop" (object nil), which hands the movement back to the page.
class NestedScrollTab {
public:
    static constexpr const char* LeaveTopNotification = "leaveTop";

    virtual ~NestedScrollTab() = default;

    bool vcCanScroll() const { return m_vcCanScroll; }
    // NO also puts the list back to its top.
    void setVcCanScroll(bool canScroll);

protected:
    // The list that scrolls inside the tab; null while there is none.
    virtual UI::ScrollView* nestedList() const = 0;
    // To be called on every scroll of the list (from its delegate's scrollViewDidScroll).
    void nestedListDidScroll(UI::ScrollView& list);

private:
    void holdAtTop(UI::ScrollView& list);

    bool m_vcCanScroll { false };
    // Set while the tab moves its own list, whose scroll report it then ignores.
    bool m_holding { false };
};
