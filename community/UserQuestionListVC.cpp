/*
 * Serves a table of questions straight from dataAry, one row per entry. Cell filling, row height
 * and taps all look their entry up through question(), so they share one bounds check and one way
 * of saying that a row has no model. A tap leads to the question's detail on the same navigation
 * stack.
 */
#include "community/UserQuestionListVC.h"

#include "community/AskQuestionDetailVC.h"
#include "community/QuestionModel.h"
#include "community/UserAskQuestionCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

std::int32_t UserQuestionListVC::getLine(const QuestionModel& question)
{
    // Measured for the screen width less 30, so a screen 375 wide counts lines at a width of 345.
    return QuestionModel::lineCount(question.content, UI::Screen::main().width() - 30);
}

std::shared_ptr<QuestionModel> UserQuestionListVC::question(std::int64_t row)
{
    // With three entries, row 3 or row -1 gives nullptr, so callers must test the result before
    // using it.
    if (row < 0 || static_cast<std::size_t>(row) >= dataAry().size())
        return nullptr;
    return dataAry()[static_cast<std::size_t>(row)].model<QuestionModel>();
}

std::int64_t UserQuestionListVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(dataAry().size()); }

std::shared_ptr<UI::TableViewCell> UserQuestionListVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<UserAskQuestionCell>(table.dequeueReusableCellWithIdentifier(UserAskQuestionCell::reuseIdentifier));
    if (!cell) {
        cell = UserAskQuestionCell::initWithReuseIdentifier(UserAskQuestionCell::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Set on every pass, not just for new cells, because a dequeued cell still carries the state
    // of the row it served before.
    cell->ansLab->setHidden(!showsAnswerBadge);
    if (auto model = question(indexPath.row))
        cell->setQuesModel(model);
    return cell;
}

std::optional<double> UserQuestionListVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    auto model = question(indexPath.row);
    // A row without a model is measured as zero lines.
    return UserAskQuestionCell::rowHeight(model ? model->question_line : 0);
}

void UserQuestionListVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the lookup so that the highlight fades even when the row has no question to
    // open.
    table.deselectRowAtIndexPath(indexPath, true);
    auto model = question(indexPath.row);
    if (!model)
        return;
    auto detail = AskQuestionDetailVC::make();
    detail->setQid(model->qid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
