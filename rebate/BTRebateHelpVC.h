#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace UI {
class Button;
class TableView;
class View;
}

// The rebate help page "回馈帮助": two pages side by side, the illustrated guide and the eight
// common questions, chosen by two tabs. `showType` 0 opens on the guide; any other value on the
// questions, with row `showRow` scrolled to the top after layout (a row outside 0-7 leaves the
// list unscrolled).
class BTRebateHelpVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(BTRebateHelpVC, BaseVC)

    std::int32_t showType { 0 };
    std::int32_t showRow { 0 };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_lesson();
    void to_question();
    void to_service();

    void scrollViewWillEndDragging(UI::ScrollView&, Gfx::Point velocity, Gfx::Point* targetContentOffset) override;
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> quesTable;
    std::shared_ptr<UI::View> lineView;
    std::shared_ptr<UI::Button> lessonBtn;
    std::shared_ptr<UI::Button> questionBtn;
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    // "title", "content" and "rowH" (the answer's measured height) per question.
    const std::vector<Fnd::Json>& quesAry() const { return m_quesAry; }

private:
    void initSubview();
    void addQuestion();
    void select(const std::shared_ptr<UI::Button>& on, const std::shared_ptr<UI::Button>& off, double offset);

    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::vector<Fnd::Json> m_quesAry;
};
