#pragma once

#include "home/sdk/SwitchAccountViewDelegate.h"
#include "channels/BTGameVCDelegate.h"
#include "channels/H5GameVCDelegate.h"
#include "channels/ZKGameVCDelegate.h"
#include "home/CommendGameVCDelegate.h"
#include "home/HomeCommonVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/ui/PageMenuController.h"
#include "platform/ui/PageMenuDataSource.h"
#include "platform/ui/PageMenuDelegate.h"
#include "home/popups/GetSuccessView_Delegate.h"
#include "home/popups/ZRPopCouponView_1Delegate.h"

#include <memory>
#include <string>
#include <vector>

class BTGameVC;
class CommendGameVC;
class H5GameVC;
class ZKGameVC;

namespace UI {
class AnimatedImageView;
class Button;
class ImageView;
class Label;
class View;
}

// Root screen of the Home tab: a paged container whose pages follow the application
// delegate's page list (menu_extendArray, filled from the "init" reply), with the search
// field, the message button and the new-version button on the navigation controller's view.
// Its view-load starts the home features: the re-login of the remembered user, the home
// configuration, the version check, the coupon list; it shows the home pop-ups and offers,
// counts unread messages, takes game-SDK hand-offs and keeps the floating entry's
// configuration.
class HomeVC : public UI::PageMenuController,
               public UI::PageMenuDataSource,
               public UI::PageMenuDelegate,
               public SwitchAccountViewDelegate,
               public BTGameVCDelegate,
               public ZKGameVCDelegate,
               public H5GameVCDelegate,
               public ZRPopCouponView_1Delegate,
               public CommendGameVCDelegate,
               public GetSuccessView_Delegate,
               public HomeCommonVCDelegate {
public:
    UI_OBJECT(HomeVC, UI::PageMenuController)

    // The page kinds by exact stored title, with the menu item's width in design units.
    enum class PageKind { Commend, BT, ZK, H5, Common };
    static PageKind pageKindOf(const std::string& title);
    static double designWidthOf(const std::string& title);

    void init() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // --- The pager's questions.
    int numbersOfChildControllersInPageController(UI::PageMenuController&) override;
    Fnd::Str titleAtIndex(UI::PageMenuController&, int index) override;
    std::shared_ptr<UI::ViewController> viewControllerAtIndex(UI::PageMenuController&, int index) override;
    std::optional<double> widthForItemAtIndex(UI::PageMenuController&, int index) override;
    std::optional<Gfx::Rect> preferredFrameForMenuView(UI::PageMenuController&) override;
    std::optional<Gfx::Rect> preferredFrameForContentView(UI::PageMenuController&) override;
    void willEnterViewController(UI::PageMenuController&, UI::ViewController&, const Fnd::Json& info) override;

    // --- Start-up and configuration.
    void login();
    void getShowStatus();
    void setViewStyle(const Fnd::Json& theme);
    void getSearchTitle();

    // --- Pop-ups and offers.
    void getCouponlist();
    void registerCouponPopView();
    void submitVIPAmount();
    void getUserGoHomeData();
    void showGetCouponSuccessView(const Fnd::Json& userInfo);
    void seeGetSuccess() override;
    void to_login() override;
    void to_search();

    // --- Message tip.
    void to_msgVC();
    void getMsgNum();
    void getGameDevelopMsg();
    void getServiceMsg();

    // --- Game SDK hand-off.
    void openApp(const Fnd::Str& text);
    void reloginSuccess(const Fnd::Json& dict) override;
    void sdkToBTgame(const Fnd::Json& dict);

    // --- Floating entry.
    void getSuspendData();
    void moveGif(double value);
    void pageScrolled(double offsetY);
    void pageScrollEnded();
    void commendScroll(double offsetY) override;
    void commendScrollDidEndDecelerating() override;
    void commendScrollDidEndDragging() override;
    void btScroll(double offsetY) override;
    void btScrollDidEndDecelerating() override;
    void btScrollDidEndDragging() override;
    void zkScroll(double offsetY) override;
    void zkScroll(UI::ScrollView& scrollView) override;
    void zkScrollDidEndDecelerating() override;
    void zkScrollDidEndDragging() override;
    void h5Scroll(double offsetY) override;
    void h5ScrollDidEndDecelerating() override;
    void h5ScrollDidEndDragging() override;

    // --- Version prompt, repair tool, stable edition.
    void getVersion();
    void showNewVersion();
    void add_xiufu();
    void initStableVersionGuide();

    // --- Observers.
    void loginNotification();
    void loginOutNotification();
    void homeTabbarClick();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // State, as the screen keeps it.
    const std::vector<std::shared_ptr<UI::ViewController>>& pages() const { return m_vcArray; }
    std::shared_ptr<CommendGameVC> commendGameVC;
    std::shared_ptr<BTGameVC> btVC;
    std::shared_ptr<ZKGameVC> zkVC;
    std::shared_ptr<H5GameVC> h5VC;
    Gfx::Color defaultColor { Gfx::Color::rgb(0x565656) };
    Gfx::Color selectedColor { Gfx::Color::rgb(0x222222) };
    double originY { 0 };
    bool showSuspend { false };
    bool showMsg { false };
    bool isGifClick { true };
    Fnd::Json gifData { Fnd::Json::missing() };
    // Where the last slide put the floating entry (the entry's views are not made).
    Gfx::Rect gifFrame;
    double logoRotation { 0 };

    const std::shared_ptr<UI::View>& searchView() const { return m_searchView; }
    const std::shared_ptr<UI::Button>& newVersionBtn() const { return m_newVersionBtn; }
    const std::shared_ptr<UI::AnimatedImageView>& newVersionGif() const { return m_newVersionGif; }
    const std::shared_ptr<UI::Button>& msgBtn() const { return m_msgBtn; }
    const std::shared_ptr<UI::Label>& msgRedPoint() const { return m_msgRedPoint; }

private:
    void observeNotifications();
    void buildNavigationBarViews();
    void handleShowStatus(const Fnd::Json& reply);
    void applyThemePictures(const Fnd::Json& bottomInfo, size_t step);
    void reloadStandardPages();
    void setBannerAutoScroll(UI::ViewController* entered);
    // The view the bar's views and balls go on: the navigation controller's, else this one's.
    std::shared_ptr<UI::View> barHostView();
    std::shared_ptr<UI::View> tabBarHostView();
    bool newVersionAvailable() const;
    // Shows or hides the new-version button; its animated picture is decoded when it first shows.
    void setNewVersionShown(bool shown);

    std::vector<std::shared_ptr<UI::ViewController>> m_vcArray;
    std::shared_ptr<UI::View> m_searchView;
    std::shared_ptr<UI::Label> m_searchLab;
    std::shared_ptr<UI::Button> m_newVersionBtn;
    std::shared_ptr<UI::AnimatedImageView> m_newVersionGif;
    std::shared_ptr<UI::Button> m_msgBtn;
    std::shared_ptr<UI::Label> m_msgRedPoint;
    std::shared_ptr<UI::View> gifView;
    std::shared_ptr<UI::ImageView> logoGif;
    std::shared_ptr<UI::ImageView> leftMsgGif;
    std::shared_ptr<UI::ImageView> rightMsgGif;
};
