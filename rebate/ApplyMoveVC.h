#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "rebate/MoveGameSubAccountViewDelegate.h"

#include <memory>
#include <vector>

class TransferTitleBar;

namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}

// The transfer application form for one reward level ("transfer_apply_reward"): what the
// level gives, then the role: the current account, a sub-account from the user's own list
// (the chooser), server, role name and role ID. "transfer_apply_do" sends what is filled in;
// success posts "applyMoveGameSuccess" and returns two screens down, to the transfer page
// (the root on a shorter stack). Draws its own title bar.
class ApplyMoveVC : public BaseVC, public MoveGameSubAccountViewDelegate {
public:
    UI_OBJECT(ApplyMoveVC, BaseVC)

    void setIndex_id(Fnd::Str id) { index_id = std::move(id); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getApplyInfo();
    void initSubview(const Fnd::Json& rewardProvide, const Fnd::Json& info);
    void submitInfo();
    void moreNum();
    void to_service();
    void chooseSubAccount(const Fnd::Json& entry) override;
    // A white form row (W − 30) × 40 with its title.
    static std::shared_ptr<UI::View> createView(const Fnd::Str& title);

    Fnd::Str index_id;
    std::vector<Fnd::Json> subAccountAry;
    Fnd::Str xh_username;

    std::shared_ptr<TransferTitleBar> navView;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> rewardView;
    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> numText;
    std::shared_ptr<UI::TextField> serverText;
    std::shared_ptr<UI::TextField> nameText;
    std::shared_ptr<UI::TextField> idText;
    std::shared_ptr<UI::Button> moreBtn;
    std::shared_ptr<UI::Button> submitBtn;

private:
    void applyInfoAnswered(const Fnd::Json& reply);
    void submitAnswered(const Fnd::Json& reply);
    std::shared_ptr<UI::TextField> addField(UI::View& row, double width, const char* placeholder);
};
