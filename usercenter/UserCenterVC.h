#pragma once

#include "kernel/base/BaseVC.h"
#include "usercenter/MyPageRoutes.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>
#include <vector>

class UserModel;

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class View;
}

// Root screen of the Me tab: the user header and balance card, the server banner, the
// gift-code box, the welfare and service grids with their markers, and the doors to the user's
// features. It refreshes the user on every logged-in appearance and follows the session
// through the "login", "loginOut", "UserInfoUpdateNotification", "getMessage" and
// "newServiceMessage" notifications.
class UserCenterVC : public BaseVC, public MyPageRoutes {
public:
    UI_OBJECT(UserCenterVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // --- Page build.
    void initSubview();
    void addBgImg();
    void addActCodeView();
    void addWelfareCenterView();
    void addMoreServeView();
    // List sections no screen shows.
    void addContentView1();
    void addContentView2();
    void addContentView3();
    void installOffer();

    // --- Refresh, counters and markers.
    void getUserInfo();
    void getExtendList();
    void bannerImgClick();
    void updateUI();
    void getUnusedCouponCount();
    void getServiceMsg();
    void getAnnounce();
    void getMsgNum();
    void installTool();

    // --- Gift-code exchange.
    void codeExchange();
    void exchangePopup(const Fnd::Json& goods);
    void closeExchangePopup();
    void to_exchangeRecordVC();

    // --- Navigation (gate U: the tab's userModel; gate T: TempData's user).
    void to_set();
    void to_vipVC();
    void to_point();
    void to_myCouponVC();
    void to_taskCenter();
    void to_invite();
    void to_act();
    void to_gameStrategy();
    void to_verify();
    void to_integralTurntableVC();
    void festivalClick();
    void to_btGuide();
    void to_gameHall(int) { }
    // The simplified / traditional confirmation; "确认" stores the other choice and rebuilds
    // the interface.
    void changeLanguageClick();
    // The invitation panel ("invite_data" → the panel sliding up), or the invite page when the
    // invitation mode is 0.
    void maskClick() override;

    // --- Button factories no screen uses.
    std::shared_ptr<UI::Button> createBtn(const std::string& image, const std::string& title, const std::string& subtitle);
    std::shared_ptr<UI::Button> createBtn1(const std::string& image, const std::string& name, const std::string& type);
    std::shared_ptr<UI::Button> createBtn2(const std::string& image, const std::string& name);

    std::shared_ptr<UserModel> userModel;
    Fnd::Json m_user_bannerData { Fnd::Json::array() };
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> bgImg;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::ImageView> m_vipStateImg;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_plusLab;
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::Label> m_tipLab1;
    std::shared_ptr<UI::Label> vipLab;
    std::shared_ptr<UI::Label> goldLab;
    std::shared_ptr<UI::Label> m_pointLab;
    std::shared_ptr<UI::Label> pointTipLab;
    std::shared_ptr<UI::Button> m_vipBannerBtn;
    std::shared_ptr<UI::ImageView> m_vipBannerImg;
    std::shared_ptr<UI::ImageView> festivalView;
    std::shared_ptr<UI::View> m_actCodeView;
    std::shared_ptr<UI::View> m_exchangeView;
    std::shared_ptr<UI::TextField> m_exchangeCodeText;
    std::shared_ptr<UI::View> m_welfareCenterView;
    std::shared_ptr<UI::Label> m_couponNumLab;
    std::shared_ptr<UI::View> m_moreServeView;
    std::shared_ptr<UI::ImageView> m_msgImg;
    std::shared_ptr<UI::Label> m_msgRedPoint;
    std::shared_ptr<UI::View> m_actRedPoint;
    std::shared_ptr<UI::Button> btn8;
    // The entries of the two grids, in order ("我的礼券" … "防闪修复").
    std::vector<std::shared_ptr<UI::Button>> gridButtons;
    // The header's parts that open screens.
    std::shared_ptr<UI::View> userRow;
    std::shared_ptr<UI::Button> vipCell;
    std::shared_ptr<UI::Button> goldCell;
    std::shared_ptr<UI::Button> pointCell;
    std::shared_ptr<UI::Button> exchangeBtn;
    // The sections nothing shows.
    std::shared_ptr<UI::View> contentView1;
    std::shared_ptr<UI::View> contentView2;
    std::shared_ptr<UI::View> contentView3;
    double distance { 30 };
    double btnw { 0 };
    double btnh { 73 };
    double quickBtnh { 100 };

private:
    void observeNotifications();
    void placeSections(bool bannerShown);
    std::shared_ptr<UI::View> tabBarHostView();
    void push(const std::shared_ptr<UI::ViewController>& screen) override;
    bool hasPageUser() const override { return userModel != nullptr; }
    std::shared_ptr<MyPageRoutes> routesSelf() override { return sharedAs<UserCenterVC>(); }
    UI::View& pageView() override { return *view(); }
    void openLogin() override { to_login(); }
};
