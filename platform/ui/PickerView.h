#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UI {

class Label;
class PickerViewDataSource;
class PickerViewDelegate;

// Side-by-side wheels of rows, each centred on its selected row with two rows shown above and
// below. A tap on a shown row settles its wheel there and tells the delegate; a vertical
// swipe over a wheel moves it by one row per row height.
class PickerView : public View {
public:
    UI_OBJECT(PickerView, View, "UIPickerView")

    static constexpr double rowHeight = 32;

    std::shared_ptr<PickerViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);

    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows);

    // Asks the data source again; selections are kept, clamped to the new row counts.
    void reloadAllComponents();
    std::int64_t numberOfComponents() const { return static_cast<std::int64_t>(m_rows.size()); }
    std::int64_t numberOfRowsInComponent(std::int64_t component) const;
    // -1 for a wheel without rows or past the wheels.
    std::int64_t selectedRowInComponent(std::int64_t component) const;
    // Clamped to the wheel's rows; the delegate is not told.
    void selectRow(std::int64_t row, std::int64_t component, bool animated = false);
    // The rectangle of a row in the picker's bounds, where it is shown now.
    Gfx::Rect rectForRow(std::int64_t row, std::int64_t component) const;
    // The labels of the shown rows of a wheel, top to bottom.
    std::vector<std::shared_ptr<Label>> visibleLabels(std::int64_t component) const;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    void rebuildLabels();
    double componentWidth() const;
    void settle(std::int64_t row, std::int64_t component);

    std::weak_ptr<PickerViewDataSource> m_dataSource;
    std::weak_ptr<PickerViewDelegate> m_delegate;
    bool m_showsSelectionIndicator { false };
    std::vector<std::int64_t> m_rows;
    std::vector<std::int64_t> m_selected;
    std::vector<std::vector<Fnd::Str>> m_titles;
    std::vector<std::vector<std::shared_ptr<Label>>> m_labels;
    Gfx::Point m_touchStart;
};

}
