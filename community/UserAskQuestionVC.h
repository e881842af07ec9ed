#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>

class LevelView;
class NavView;
class QuestionModel;
class UserModel;

namespace UI {
class ImageView;
class Label;
}

// The logged-in user's questions and answers: the picture band with avatar, nickname and
// level, the count card opening the user's own lists, and the questions the server invites the
// user to answer, reloaded on every appearance.
class UserAskQuestionVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(UserAskQuestionVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getUserAskAndQuestionData();
    void loginSuccess() override;
    void setViewData(const Fnd::Json& info);
    static std::int32_t getLine(const QuestionModel& question);
    void to_myAsk1();
    void to_myAsk2();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    std::shared_ptr<UserModel> userModel;
    std::shared_ptr<UI::Label> quesLab;
    std::shared_ptr<UI::Label> ansLab;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<LevelView> levelView;

private:
    void initSubview();
    void addHeaderView();
    void initBarManager();
    void showTip(std::size_t text);
    void applyReply(const Fnd::Json& reply);
    void openLists(std::int32_t type);
    std::shared_ptr<QuestionModel> question(std::int64_t row);
};
