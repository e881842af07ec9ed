#pragma once

#include "screenparts/activities/InviteSharePanel.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>

namespace UI {
class Button;
class Label;
class ScrollView;
}

// The invite-friends page "邀请好友" of "user_invite_page": the rule, the user's invitations and
// the points they brought, and "立即邀请", which slides up the share panel with the page's link
// (and the shared game, when one is set).
class InviteVC : public BaseVC {
public:
    UI_OBJECT(InviteVC, BaseVC)

    void viewDidLoad() override;

    void setGameid(const Fnd::Str& value) { gameid = value; }
    void getInvitePage();
    void to_invite();

    Fnd::Str gameid;
    Fnd::Json pageData;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::Button> inviteBtn;
    InviteSharePanel sharePanel;

private:
    void showPage();
};
