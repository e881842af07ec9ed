#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TextViewDelegate.h"
#include "rebate/HistoryViewDelegate.h"
#include "rebate/TrumpetViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class ApplyModel;

namespace UI {
class Button;
class Label;
class ScrollView;
class TextField;
class TextView;
}

// "储值回馈申请": the application for the rebate of one game's recharge ("rebate_apply"): the
// game, sub-account, recharge time and amount, server and role (or from the history picker,
// "rebate_server_history"), the role id where the game asks for it, the item-reward wish and a
// remark. A new application, or (`verifyInfo` 1) applying again in place of `apply_id` with
// the fields filled from the model. Its only check is the usable amount; a submitted one posts
// "applyRebateSuccess" and opens its detail.
class ApplyPrizeVC : public BaseVC, public UI::TextViewDelegate, public HistoryViewDelegate, public TrumpetViewDelegate {
public:
    UI_OBJECT(ApplyPrizeVC, BaseVC)

    static constexpr std::size_t nameLength = 10;
    static constexpr std::size_t idLength = 50;
    static constexpr std::size_t remarkLength = 50;

    void setApplyModel(std::shared_ptr<ApplyModel> model) { applyModel = std::move(model); }
    void setVerifyInfo(std::int32_t value) { verifyInfo = value; }
    void setApply_id(Fnd::Str id) { apply_id = std::move(id); }

    // The usable amount shown: the model's, "0" when it is missing, empty or "(null)".
    static Fnd::Str usableText(const Fnd::Str& usableTotal);
    // Whether the amount allows an application: its number value is above 0.
    static bool isUsable(const Fnd::Str& usableTotal);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_detail();
    void to_lesson();
    void clearNum();
    void to_history();
    void submitApply();
    void textFieldDidChange(UI::TextField& field);
    bool textFieldShouldBeginEditing(UI::TextField& field);
    void textViewDidChange(UI::TextView&) override;
    void chooseHistoryAcc(const Fnd::Json& entry) override;
    void chooseTrumpet(const Fnd::Json& entry) override;

    std::shared_ptr<ApplyModel> applyModel;
    std::int32_t verifyInfo { 0 };
    Fnd::Str apply_id;
    std::shared_ptr<UI::TextField> propText;

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::TextField> gameText;
    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> timeText;
    std::shared_ptr<UI::TextField> numText;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::TextField> serverText;
    std::shared_ptr<UI::TextField> nameText;
    std::shared_ptr<UI::TextField> idText;
    std::shared_ptr<UI::TextView> remarkView;
    std::shared_ptr<UI::Label> placeLab;
    std::shared_ptr<UI::Button> submitBtn;
    std::shared_ptr<UI::Button> historyBtn;

private:
    void initSubview();
    std::shared_ptr<UI::View> createView(const Fnd::Str& title);
    std::shared_ptr<UI::TextField> addRow(const Fnd::Str& title, double y, const Fnd::Str& placeholder, double fieldWidth);
    void fillFromModel();
};
