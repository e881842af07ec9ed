#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <vector>

namespace UI {
class Button;
class TextField;
class TextView;
}

// The suggestion form of a logged-in user: the categories of "kefu_feedback_cate" to pick from,
// the text, a QQ number and the submission to "kefu_feedback"; the server's answer decides and
// its message is shown, and an accepted suggestion closes the form.
class AppSuggestVC : public BaseVC {
public:
    UI_OBJECT(AppSuggestVC, BaseVC)

    void viewDidLoad() override;

    void getQuestionType();
    void selectCategory(std::size_t index);
    void submit();

    // Each with "id" and "name".
    std::vector<Fnd::Json> cateAry;
    // The id of the picked category; nil until one is picked.
    Fnd::Str cateId;
    std::vector<std::shared_ptr<UI::Button>> cateBtns;
    std::shared_ptr<UI::TextView> contentView;
    std::shared_ptr<UI::TextField> qqField;
    std::shared_ptr<UI::Button> submitBtn;

private:
    void showCategories();
};
