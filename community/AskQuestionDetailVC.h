#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class QJGradientButton;
class QuestionModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// One question with its answers: the asker, the question, the game pill, the answer count,
// the answers with their likes, and a bottom bar that depends on who is looking. Opened with
// back flag "1" (by the write screen), its back returns past the screen below it.
class AskQuestionDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(AskQuestionDetailVC, BaseVC)

    // What the bottom bar shows.
    enum class Bar {
        Visitor, // "我也要问大神" with "去提问" and "关于问答"
        AskAgain, // own, solved: "我还想问"
        Solve, // own, solvable: "是的"
        None, // no bar, full-height table
        Waiting, // own, no answers: "最新回复，请关注我的问答~"
        Answered, // another's, answered by the viewer: "更多问答"
        Invited, // another's, invited: the "受邀回答" pill
        Keep, // no bar, the table keeps its frame
    };
    // The bar for a viewer (0: logged out) and a question record with its answer state.
    static Bar barFor(std::int32_t viewer, const Fnd::Json& question, std::int32_t answerState);

    void setQid(std::int32_t value) { qid = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getQuestionDetail();
    void setViewData(const Fnd::Json& record);
    void addDownView(std::int32_t answerState);
    void addUnloginDownView();
    std::shared_ptr<QJGradientButton> createBtn(const Fnd::Str& title);

    void headClick();
    void to_gameDetail();
    void to_writeQuestion();
    void to_wdTip();
    void solvedQuestion();
    void to_myAsk();
    void answerClick();
    // With back flag "1": pops to the screen below the one that opened this (the root of a short stack).
    void back() override;
    void loginSuccess() override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::int32_t qid { 0 };
    std::vector<std::shared_ptr<QuestionModel>> ansAry;
    Fnd::Json quesDict { Fnd::Json::object() };
    Fnd::Json userDict { Fnd::Json::object() };
    std::int32_t answerState { 0 };
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> dateLab;
    std::shared_ptr<UI::Label> askLab;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> ansLab;
    std::shared_ptr<UI::View> quesView;
    std::shared_ptr<UI::View> ansView;
    std::shared_ptr<UI::View> downView;

private:
    void initSubview();
    void likeAnswer(const std::shared_ptr<QuestionModel>& answer, const UI::IndexPath& indexPath);
    // A standard bar: icon, text label (x, 10, W - textCut, 30) of a user-centre text and,
    // when `button` is not 0, a button of that text at (W - buttonCut, 9, buttonWidth, 32).
    struct BarLook {
        const char* icon;
        Gfx::Rect iconFrame;
        double textX;
        double textCut;
        std::size_t text;
        std::size_t button;
        double buttonCut;
        double buttonWidth;
        void (AskQuestionDetailVC::*action)();
        // Whether the text shrinks its font to fit its width.
        bool textShrinks { true };
    };
    std::shared_ptr<UI::View> addStandardBar(const BarLook& look);
    void setTableHeight(bool full);
};
