#pragma once

#include "platform/ui/View.h"

#include <string>
#include <vector>

// The remembered-names drop-down of the login screens: a black 40 % veil over the given
// frame, a transparent layer that closes it when tapped, and a white panel (x 20, width
// screen width - 40, radius 5) with the title "请选择账号" and one 40-high button per name
// (tag 100 + i). showY >= 1 places the panel there, else it is centred vertically.
// Tapping a name removes the drop-down and hands the name to `chosen`.
class RememberedNamesView : public UI::View {
public:
    UI_OBJECT_IDENTITY(RememberedNamesView, UI::View)

    int showY { 0 };
    std::vector<std::string> m_accountList;

    // The panel holding the title and the names.
    std::shared_ptr<UI::View> panel() const { return m_panel; }

protected:
    // Builds the layout for the current m_accountList and showY.
    void buildList();
    // A name was tapped: the subclass tells its delegate.
    virtual void chosen(const std::string& name) = 0;

private:
    void chooseAtTag(std::int64_t tag);

    std::shared_ptr<UI::View> m_panel;
};
