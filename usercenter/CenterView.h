#pragma once

#include "platform/ui/View.h"
#include "usercenter/MyPageRoutes.h"

#include <memory>

class UserModel;

namespace UI {
class ImageView;
class Label;
class ScrollView;
class ViewController;
}

// The older full-screen "my" panel: the user's header, the coin and points rows, five
// shortcuts, six feature tiles with the health notice, and a bottom bar that closes it. It
// refreshes the user itself, counts unread messages from the local table and offers the
// repair tool once per installation. It lies over a screen and closes itself (fading out)
// after most navigation. No screen of the client creates it.
class CenterView : public UI::View, public MyPageRoutes {
public:
    UI_OBJECT(CenterView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void getUserInfo();
    void getMsgNum();
    // Fades out over 0.25 s, then leaves the superview.
    void blackViewClick();
    void installTool();
    void push(const std::shared_ptr<UI::ViewController>& screen) override;
    void festivalClick();
    void maskClick() override;

    // Navigation of its own (the shared entries are MyPageRoutes'); the page user is the one
    // known when the view was made, cleared by a failed refresh.
    void to_btGuide();
    void to_act();
    void to_point();
    void to_set();
    void to_gameHall(int) { }
    void to_invite() { share(); }
    void to_login();

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::ImageView> bgImg;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::View> functionView;
    std::shared_ptr<UI::Label> pointTipLab;
    std::shared_ptr<UI::Label> msgNumLab;
    std::shared_ptr<UI::ImageView> festivalView;
    std::shared_ptr<UI::Label> goldLab;
    std::shared_ptr<UserModel> userModel;
    double btnw { 0 };
    double btnh { 73 };
    double quickBtnh { 100 };

protected:
    bool hasPageUser() const override { return userModel != nullptr; }
    std::shared_ptr<MyPageRoutes> routesSelf() override { return sharedAs<CenterView>(); }
    UI::View& pageView() override { return *this; }
    void openLogin() override { to_login(); }

private:
    void addBgImg();
    void addBtnview();
    void addFunctionView();
    void addBottomBar();
    // The repair-tool decision: the stable-edition offer when an install address is known, else
    // the repair overlay over `host`'s bounds.
    void installDecision(UI::View& host);
    // A 55-high row of the coin and points panel; returns its value label.
    std::shared_ptr<UI::Label> valueRow(UI::View& panel, double y, const std::string& title, const std::string& value, double valueWidth,
        const Gfx::Rect& noteFrame, const std::string& note, void (CenterView::*tap)());
};
