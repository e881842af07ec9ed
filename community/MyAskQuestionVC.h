/*
 * Declares the list screen that keeps one paging state for both lists, which is why a switch
 * between them starts again at the first page.
 */
#pragma once

#include "community/UserQuestionListVC.h"
#include "platform/foundation/Json.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <memory>
#include <optional>

class QJGradientButton;
class QuestionModel;

// A user's questions or the questions the user answered, twelve a page, switched by two pills;
// a row opens the question.
class MyAskQuestionVC : public UserQuestionListVC {
public:
    UI_OBJECT(MyAskQuestionVC, UserQuestionListVC)

    static constexpr std::int32_t pageSize = 12;

    // Call before the view loads, because the title and the first request use it.
    void setUid(std::int32_t value) { uid = value; }
    void setType(std::int32_t value) { type = value; }

    void viewDidLoad() override;

    void getQuestionList();
    void getAnswerList();
    void to_ques();
    void to_ans();
    void loginSuccess() override;
    void refreshFirstPage();
    void loadNextPage();

    std::int32_t uid { 0 };
    // Chooses the list shown first: 0 opens the questions, other values the answers. It is read
    // once, in initSubview; later taps change showType instead.
    std::int32_t type { 0 };
    // 1 answers, 2 questions.
    std::int32_t showType { 0 };
    std::int32_t page() const { return m_paging.page(); }
    std::shared_ptr<QJGradientButton> quesBtn;
    std::shared_ptr<QJGradientButton> ansBtn;

private:
    using Ticket = MyListPaging::Ticket;

    void initSubview();
    void showPills();
    void send(const Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const Ticket& ticket);

    MyListPaging m_paging;
};
