#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class Label;
class TableView;
}

// The membership pay-type sheets: a full-screen layer holding a transparent tap area and a
// 380-point white panel (heading "选择支付方式", a fixed list of pay-type rows 270 / max(n, 5)
// high, lines at 55 and 325) that slides up from under the screen at creation.
class VipPayTypeSheet : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    static constexpr double panelHeight = 380;

    UI_OBJECT(VipPayTypeSheet, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // Shows the layer and slides the panel in over 0.25 s.
    void showPayType();
    // A tap on the area outside the panel.
    virtual void blackPayTypeViewClick() { }

    const std::vector<std::string>& rows() const { return m_rows; }
    const std::shared_ptr<UI::View>& selectPayTypeView() const { return m_selectPayTypeView; }
    const std::shared_ptr<UI::View>& panel() const { return m_selectPayTypeBackgroundView; }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_payTypeTableView; }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

protected:
    // The rows, taken once at creation.
    virtual std::vector<std::string> payTypeRows() const { return {}; }
    // How dark the layer turns while the panel is in.
    virtual double dimming() const { return 0; }
    // The height of the list under the heading.
    virtual double listHeight() const { return 270; }
    // Adds the sheet's own button to the panel.
    virtual void addPanelButton(UI::View& panel) { (void)panel; }
    // A tapped row, after it was deselected.
    virtual void chosen(const std::string& row) { (void)row; }
    // Slides the panel out over 0.25 s and clears the layer; when done the layer is hidden and
    // `done` runs.
    void slideOut(std::function<void()> done);

private:
    std::vector<std::string> m_rows;
    std::shared_ptr<UI::View> m_selectPayTypeView;
    std::shared_ptr<UI::View> m_selectPayTypeBackgroundView;
    std::shared_ptr<UI::TableView> m_payTypeTableView;
};
