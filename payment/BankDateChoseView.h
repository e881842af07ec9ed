#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {
class Button;
class PickerView;
}

// The expiry picker laid over the whole screen: a year wheel (this year and the 39 following)
// and a month wheel; every wheel change and the close (backdrop or "完成") report "MM/YY".
class BankDateChoseView : public UI::View, public UI::PickerViewDataSource, public UI::PickerViewDelegate {
public:
    UI_OBJECT(BankDateChoseView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    using ChoseDate = std::function<void(const Fnd::Str&)>;
    void setChoseDate(ChoseDate block) { m_choseDate = std::move(block); }
    const ChoseDate& choseDate() const { return m_choseDate; }

    // Removes the view, then reports the selected date.
    void close();
    // "MM/YY" of the selected rows.
    Fnd::Str selectedDate() const;

    std::int64_t numberOfComponentsInPickerView(UI::PickerView&) override { return 2; }
    std::int64_t numberOfRowsInComponent(UI::PickerView&, std::int64_t component) override;
    Fnd::Str titleForRow(UI::PickerView&, std::int64_t row, std::int64_t component) override;
    void didSelectRow(UI::PickerView&, std::int64_t row, std::int64_t component) override;

    const std::shared_ptr<UI::PickerView>& pickerView() const { return m_pickerView; }
    const std::shared_ptr<UI::Button>& backdrop() const { return m_backdrop; }
    const std::shared_ptr<UI::Button>& doneButton() const { return m_doneButton; }
    const std::vector<Fnd::Str>& yearArray() const { return m_yearArray; }
    const std::vector<Fnd::Str>& monthArray() const { return m_monthArray; }

private:
    void report();

    std::shared_ptr<UI::PickerView> m_pickerView;
    std::shared_ptr<UI::Button> m_backdrop;
    std::shared_ptr<UI::Button> m_doneButton;
    std::vector<Fnd::Str> m_monthArray;
    std::vector<Fnd::Str> m_yearArray;
    int m_choseYearIndex { 0 };
    int m_choseMonthIndex { 0 };
    ChoseDate m_choseDate;
};
