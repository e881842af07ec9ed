#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>

class QuestionModel;

// What the user's invitation and question lists share: `dataAry` of questions shown in
// `UserAskQuestionCell` rows 142 or 156 high, and a row opening the question.
class UserQuestionListVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(UserQuestionListVC, BaseVC)

    // The number of lines the question takes in a row.
    static std::int32_t getLine(const QuestionModel& question);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

protected:
    // Whether the rows show the "去回答" badge.
    bool showsAnswerBadge { true };
    std::shared_ptr<QuestionModel> question(std::int64_t row);
};
