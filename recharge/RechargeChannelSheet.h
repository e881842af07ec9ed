#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Label;
class TableView;
}

// The recharge page's sub-channel sheet: a full-screen dimmer over the navigation controller
// holding a 380-point white panel (heading, a list of 270 points, "关闭"). The list shows the
// rows of the current state, each 270 / max(n, 5) high; a tap on the dimmer only hides the
// sheet, "关闭" also resets the state. Built hidden, once with the page.
class RechargeChannelSheet : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    static constexpr double panelHeight = 380;
    static constexpr double listHeight = 270;

    UI_OBJECT(RechargeChannelSheet, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The rows of a state, asked on every reload.
    std::function<std::vector<std::string>(std::int32_t state)> rows;
    // A tapped row (after it was deselected).
    std::function<void(std::int64_t row)> onSelect;
    // "关闭" or the page's own close: the state goes back to none.
    std::function<void()> onClose;

    std::int32_t state() const { return m_state; }
    // Sets the state, its heading, and reloads the list.
    void setState(std::int32_t state);
    // Unhides and slides the panel in.
    void show();
    // Slides the panel out and hides when the animation ends; `reset` also calls onClose.
    void hide(bool reset);

    const std::shared_ptr<UI::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UI::View>& panel() const { return m_panel; }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    std::vector<std::string> currentRows() const;

    std::int32_t m_state { 0 };
    std::shared_ptr<UI::View> m_panel;
    std::shared_ptr<UI::Label> m_titleLabel;
    std::shared_ptr<UI::TableView> m_tableView;
};
