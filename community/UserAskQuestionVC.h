#pragma once

#include "community/UserQuestionListVC.h"
#include "platform/foundation/Json.h"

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
class UserAskQuestionVC : public UserQuestionListVC {
public:
    UI_OBJECT(UserAskQuestionVC, UserQuestionListVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getUserAskAndQuestionData();
    void loginSuccess() override;
    void setViewData(const Fnd::Json& info);
    void to_myAsk1();
    void to_myAsk2();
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
};
