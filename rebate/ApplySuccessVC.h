#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ApplyModel;
class CancelApplyView;
class NavView;

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// The detail of one rebate application ("申请详情", "rebate_apply_info"): a coloured header with
// the state word for one of five presentation codes, the submitted data, and the actions that
// fit the state (customer service, withdrawal, applying again), under its own see-through bar.
// `comeType` 1: opened by the form after a submission (back pops to the root); 0: opened from
// the records, whose `cancelApplyClick` runs after a withdrawal before one pop.
class ApplySuccessVC : public BaseVC, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(ApplySuccessVC, BaseVC)

    // The presentation code of an application status (1 waiting → 2, 2 → 3, 10 → 1, -2 → 4,
    // anything else → 5) and its state word.
    static std::int32_t presentationCode(std::int32_t status);
    static std::string stateWord(std::int32_t code);

    void setAid(Fnd::Str id) { aid = std::move(id); }
    void setComeType(std::int32_t type) { comeType = type; }
    void setCancelApplyClick(std::function<void()> block) { cancelApplyClick = std::move(block); }

    Fnd::Str aid;
    std::int32_t comeType { 0 };
    std::function<void()> cancelApplyClick;
    std::shared_ptr<ApplyModel> applyModel;
    std::int32_t showType { 0 };
    std::shared_ptr<CancelApplyView> cancelView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;
    void back() override;

    void getDetail();
    void to_question();
    void to_service();
    void to_reApply();
    void cancelApply();
    // Sends the withdrawal with the reason id (nil leaves "rmk_id" out).
    void cancelApply1(const Fnd::Str& rmkId);

    void scrollViewDidScroll(UI::ScrollView&) override;

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<UI::ImageView> bgImg1;
    std::shared_ptr<UI::ImageView> bgImg2;
    std::shared_ptr<UI::Label> stateLab1;
    std::shared_ptr<UI::Label> stateLab2;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<UI::View> backView1;
    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::Button> quesBtn;
    double h { 20.0 };

private:
    void initSubview();
    void initBarManager();
    void applyDetail(const Fnd::Json& reply);
    void addBackView(std::int32_t code);
    void addNotes(std::int32_t code);
    void initSubview1();
    void addDownView();
    std::shared_ptr<UI::Label> createLab(const Fnd::Str& text, double y);
    std::shared_ptr<UI::Label> createLab1(const Fnd::Str& text, double y);
    std::shared_ptr<UI::Button> stripButton(const Gfx::Rect& frame, std::size_t text, void (ApplySuccessVC::*action)());
};
