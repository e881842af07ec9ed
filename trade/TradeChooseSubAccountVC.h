/*
 * Declares the chooser and what passes between it and its opener. The opener fills the game
 * fields, may preset chosedAccount, and sets the handler that receives the confirmed sub-account.
 */
#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class AccountModel;

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// "选择小号": the user's sub-accounts in one game ("trade_user_xhlist"), one ticked at most
// (by xh_username). Confirm hands the ticked one to `chooseSubAccountClikc` and pops.
class TradeChooseSubAccountVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeChooseSubAccountVC, BaseVC)

    std::shared_ptr<UI::TableView> accTable;
    std::vector<std::shared_ptr<AccountModel>> accAry;
    // Names the game in the list request, both on loading and after a login.
    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str gameicon;
    // Null while nothing is ticked. A value set before loading ticks the row with the same
    // xh_username and enables the confirm button.
    std::shared_ptr<AccountModel> chosedAccount;
    // May be left empty; confirming then just pops the screen.
    std::function<void(const std::shared_ptr<AccountModel>&)> chooseSubAccountClikc;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;
    void getUserChargedGameSubAccountList();
    void containSellAccount();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::shared_ptr<UI::Button>& containBtn() const { return m_containBtn; }

private:
    void initSubview();
    // Needs m_containBtn, so it can't run before initSubview has made it.
    void setConfirmActive(bool active);

    std::shared_ptr<UI::View> m_headerView;
    std::shared_ptr<UI::ImageView> m_gameIcon;
    std::shared_ptr<UI::Label> m_gameName;
    std::shared_ptr<UI::Button> m_containBtn;
};
