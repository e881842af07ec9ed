#include "app/TourSteps.h"

#include "app/TourRunner.h"
#include "activities/ActVC.h"
#include "activities/Give648VC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "activities/ZRView.h"
#include "core/models/MsgModel.h"
#include "rebate/ApplyCheckView.h"
#include "rebate/ApplyCheckedView.h"
#include "rebate/ApplyTipView.h"
#include "rebate/FLGuideView.h"
#include "rebate/TrumpetView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "community/MyAskQuestionVC.h"
#include "messages/AppSuggestVC.h"
#include "messages/GameReplyVC.h"
#include "messages/MessageVC.h"
#include "messages/ServiceVC.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageVC.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "community/WriteQuestionVC.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "rebate/RebateQuestionView.h"
#include "rebate/RebateView.h"
#include "core/shell/CheckAllBtn.h"
#include "platform/ui/ScrollView.h"
#include "channels/BTGameVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "channels/ZKLimitTimeVC.h"
#include "catalogue/ClassifyBar.h"
#include "catalogue/GameClassifyVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/ReserveGameVC.h"
#include "catalogue/ReserveMyGameVC.h"
#include "catalogue/GameClassifyView.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "discover/GameCollectDiscountZoneVC.h"
#include "discover/GameCollectNewGameVC.h"
#include "community/CommentDetailVC.h"
#include "community/CommentModel.h"
#include "community/MyCommentVC.h"
#include "community/WriteCommentVC.h"
#include "core/screens/BaseNavVC.h"
#include "tasks/NoviceTaskVC.h"
#include "trade/TradeRecordVC.h"
#include "tasks/NoviceTaskView.h"
#include "tasks/TaskSheet.h"
#include "tasks/ZRDailyTaskVC.h"
#include "tasks/ZRRookieTaskVC.h"
#include "discover/AppCenterVC.h"
#include "discover/GameCollectVC.h"
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "catalogue/GameNewServerVC.h"
#include "catalogue/OpenFormVC.h"
#include "catalogue/SearchVC.h"
#include "catalogue/search/SearchRecommandView.h"
#include "catalogue/search/SearchView.h"
#include "platform/ui/TableView.h"
#include "account/LoginVC.h"
#include "account/UserHelper.h"
#include "account/MobileRegisterVC.h"
#include "account/VerifyRealNameVC.h"
#include "account/cancel/CancelAccountVC.h"
#include "account/register/RegisterVC.h"
#include "api/store/DBHelper.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/AppDelegateShell.h"
#include "core/models/UserModel.h"
#include "core/startup/TempData.h"
#include "core/models/GameModel.h"
#include "core/models/GoodsModel.h"
#include "core/screens/BaseVC.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/H5PlayyingVC.h"
#include "gamedetail/ZFCustomControlView.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/ui/WebView.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Url.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "core/texts/LanguageManage.h"
#include "core/texts/ZMChineseConvert.h"
#include "home/CommendGameVC.h"
#include "home/modules/CommendGameInsertADView.h"
#include "home/modules/CommendGameTypeView_4.h"
#include "gamedetail/BTGameDetailVC.h"
#include "core/screens/BaseScrollView.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "platform/ui/RefreshFooter.h"
#include "community/CommentCell.h"
#include "community/CommentModel.h"
#include "community/CommentRuleView.h"
#include "gamedetail/gifts/GiftDetailVC.h"
#include "gamedetail/gifts/GiftModel.h"
#include "gamedetail/gifts/GiftPopView.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/gifts/TaohaoSuccessView.h"
#include "home/HomeVC.h"
#include "payment/PayDoVC.h"
#include "recharge/RechargeChoseAmountView.h"
#include "install/DownView.h"
#include "install/InstallToolView.h"
#include "install/TrustVC.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/screens/ServiceClauseVC.h"
#include "core/shell/AppCenterView.h"
#include "core/shell/AppPopCollectionView.h"
#include "core/shell/CommonPopupView.h"
#include "core/shell/KBTabbarController.h"
#include "discover/DiscoverVC.h"
#include "home/HomeCommonVC.h"
#include "payment/BankDateChoseView.h"
#include "payment/OrderVC.h"
#include "payment/PaypalAppealSuccessVC.h"
#include "payment/PaypalAppealVC.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "payment/YiLianPayVC.h"
#include "core/screens/QuillImagesView.h"
#include "core/models/GameModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameTipView.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountVC.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "recharge/PaypalTipView.h"
#include "recharge/RechargeVC.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "api/facades/GameApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "recharge/RechargeErrorVC.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "payment/PlatGoldChargeVC.h"
#include "recharge/ChargeSuccView.h"
#include "recharge/RechargeEjectView.h"
#include "recharge/RechargeVCNew.h"
#include "trade/RecycleRecordVC.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "trial/TrailPlayView.h"
#include "trade/RecycleTipView.h"
#include "trade/RecycleVC.h"
#include "usercenter/MyGameVC.h"
#include "usercenter/MyGiftVC.h"
#include "usercenter/MyInfoCenterVC.h"
#include "usercenter/MyTrackVC.h"
#include "usercenter/PersonInfoVC.h"
#include "usercenter/PersonalInfoGuidePopView.h"
#include "usercenter/SettingVC.h"
#include "trade/TradeHotVC.h"
#include "trade/TradeProcessVC.h"
#include "trade/TradeStateVC.h"
#include "trade/TradeVC.h"
#include "usercenter/CenterView.h"
#include "usercenter/UserCenterVC.h"
#include "install/VipDownSteadySignAppView.h"
#include "vip/PurchaseServiceVC.h"
#include "vip/SteadySignPayVC.h"
#include "tasks/SignTaskVC.h"
#include "tasks/TaskCenterVC.h"
#include "tasks/VitlityValueRecordVC.h"
#include "vip/SteadySignSystemVC.h"
#include "vip/VipPayVC.h"
#include "welfare/IntegralTurntableVC.h"
#include "welfare/WinningRecordVC.h"
#include "vip/VipFreeView.h"
#include "vip/VipSystemVC.h"
#include "vip/VipSuccessView.h"
#include "vip/VipTrialVC.h"
#include "vip/ZRUserGetVipChoseTypeView.h"
#include "vip/ZRUserGetVipChoseTypeView_1.h"
#include "vip/ZRUserGetVipVC.h"
#include "welfare/CardModel.h"
#include "welfare/CouponUesActionView.h"
#include "welfare/ExchangeRecordsVC.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointExchangeView.h"
#include "welfare/PointModel.h"
#include "welfare/PointShopVC.h"
#include "welfare/UnusedVouchersGameVC.h"
#include "welfare/GoodVoucherVC.h"
#include "tasks/ZRSignInTaskVC.h"
#include "tasks/ZRTaskCenterVC.h"
#include "account/form/AccountFormRows.h"
#include "recharge/PaymentDateView.h"
#include "recharge/RechargeChannelSheet.h"
#include "rebate/ApplyGameVC.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/HistoryView.h"
#include "rebate/WritePropVC.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameSubAccountView.h"
#include "rebate/MoveGameVC.h"
#include "rebate/MovePointDetailVC.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "video/HomeVideoListView.h"
#include "video/PlayFullVideoVC.h"
#include "video/ShortVideoCommentView.h"
#include "welfare/CouponVC.h"
#include "welfare/SignAppUserGetCouponView.h"
#include "welfare/UserGoHomeView.h"
#include "welfare/UserRecallView.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeRuleView2.h"
#include "trade/TradeSearchVC.h"
#include "welfare/ZRPopCouponView_1.h"
#include "welfare/ZRPopCouponView_2.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeUseDescriptionVC.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <tuple>

namespace ZenthoApp {

namespace {

    // Taps a tab; true when the tab is then selected.
    bool tourShowTab(TourRunner& tour, size_t index)
    {
        auto tabs = tour.rootTabs();
        return tabs && tour.tapTab(index) && tour.settle() && tabs->selectedIndex() == index;
    }

    bool tourTopIs(TourRunner& tour, std::string_view className)
    {
        auto top = tour.topViewController();
        return top && top->isKindOfClassNamed(className);
    }

    template<class Screen>
    std::shared_ptr<Screen> tourTop(TourRunner& tour)
    {
        return std::dynamic_pointer_cast<Screen>(tour.topViewController());
    }

    // Pushes a screen on the navigation stack on top; true when it is then on top.
    bool tourPush(TourRunner& tour, const std::shared_ptr<UI::ViewController>& screen)
    {
        auto top = tour.topViewController();
        auto navigation = top ? top->navigationController() : nullptr;
        if (!navigation)
            return false;
        navigation->pushViewController(screen, true);
        return tour.settle() && tour.topViewController() == screen;
    }

    // Taps a field and types into it through the window's input path.
    bool tourType(TourRunner& tour, const std::shared_ptr<UI::TextField>& field, const std::string& text)
    {
        if (!field || !tour.tap(field))
            return false;
        while (!field->text().isEmpty()) {
            if (!tour.input().deleteBackward())
                return false;
        }
        return tour.input().insertText(text);
    }

    // Takes off the window what earlier steps leave over every screen: the older "my" panel, the
    // points shop's exchange sheet (a login shows it again), the rebate form's history picker, the
    // purchase rules, the comment reward rules, the transfer form's sub-account chooser and the price
    // sheet with its keyboard.
    void tourRemoveLeftovers(TourRunner& tour)
    {
        for (const char* name : { CenterView::staticClassName(), PointExchangeView::staticClassName(), HistoryView::staticClassName(),
                 TradeRuleView2::staticClassName(), CommentRuleView::staticClassName(), MoveGameSubAccountView::staticClassName() }) {
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        while (auto sheet = std::dynamic_pointer_cast<TradeModifyPriceView>(tour.find(TradeModifyPriceView::staticClassName()))) {
            sheet->priceText->resignFirstResponder();
            sheet->codeText->resignFirstResponder();
            sheet->removeFromSuperview();
        }
    }

    // Goes back (as Escape does) until no screen is presented over the tab bar.
    bool tourBackToTabs(TourRunner& tour)
    {
        tourRemoveLeftovers(tour);
        for (int i = 0; i < 5; ++i) {
            auto tabs = tour.rootTabs();
            if (!tabs)
                return false;
            if (!tabs->presentedViewController())
                return true;
            tour.input().goBack();
            tour.settle();
        }
        return false;
    }

    // Agrees to the consent and closes the server's pop-ups, as a person would.
    bool tourClosePopUps(TourRunner& tour)
    {
        for (int i = 0; i < 5; ++i) {
            std::shared_ptr<UI::Button> button;
            if (auto consent = std::dynamic_pointer_cast<PersonalInfoGuidePopView>(
                    tour.find(PersonalInfoGuidePopView::staticClassName())))
                button = consent->agreeButton();
            else if (auto pop = std::dynamic_pointer_cast<AppPopCollectionView>(
                         tour.find(AppPopCollectionView::staticClassName())))
                button = pop->closeButton;
            else if (auto common
                = std::dynamic_pointer_cast<CommonPopupView>(tour.find(CommonPopupView::staticClassName())))
                button = common->closeButton;
            else
                break;
            if (!tour.tap(button) || !tour.settle())
                return false;
        }
        return !tour.find(PersonalInfoGuidePopView::staticClassName())
            && !tour.find(AppPopCollectionView::staticClassName())
            && !tour.find(CommonPopupView::staticClassName()) && tour.rootTabs()
            && tour.rootTabs()->selectedIndex() == 0;
    }

    // Takes away the pop-ups that the home tab lays over the window (after a login, a refresh of
    // the user, a claim); some lie over the tab bar.
    void tourRemoveHomePopUps(TourRunner& tour)
    {
        for (const char* popUp : { "GetSuccessView", "UpdateView", "UserGoHomeView", "UserRecallView", "ZRPopCouponView_1", "ZRPopCouponView_2",
                 "SignAppUserGetCouponView", "BankDateChoseView" }) {
            while (auto view = tour.find(popUp))
                view->removeFromSuperview();
        }
    }

    // The home tab, shown, with no pop-up of the home tab left over it.
    std::shared_ptr<HomeVC> tourHome(TourRunner& tour)
    {
        // A tap on the selected Home tab selects nothing (it scrolls the pages up).
        if (!tourBackToTabs(tour))
            return nullptr;
        tourRemoveHomePopUps(tour);
        if (tour.rootTabs()->selectedIndex() != 0 && !tourShowTab(tour, 0))
            return nullptr;
        auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tour.rootTabs()->selectedViewController());
        if (!navigation || navigation->viewControllers().empty())
            return nullptr;
        navigation->popToRootViewController(false);
        tour.settle();
        return std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front());
    }

    // The home tab with its menu, search field and message badge.
    bool tourHomeTab(TourRunner& tour)
    {
        auto home = tourHome(tour);
        return home && home->pageCount() > 0 && home->searchView() && !home->searchView()->isHidden();
    }

    // The coupon-received pop-up, as a claim anywhere announces it.
    bool tourCouponReceived(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "0" } }));
        return tour.find("GetSuccessView") != nullptr;
    }

    // The claimed pop-up in its claimed-before form.
    bool tourCouponClaimedBefore(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "1" } }));
        return tour.find("GetSuccessView") != nullptr;
    }

    // A game's voucher list (星河战纪), pushed as its detail page opens it.
    bool tourGameVouchers(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = CouponVC::make();
        page->setGameid(Fnd::Str("101"));
        return tourPush(tour, page) && !page->cards().empty();
    }

    // A coupon pop-up over the home tab: on the window (new user) or on the tab bar's view.
    bool tourCouponPopUp(TourRunner& tour, const std::shared_ptr<UI::View>& popUp, bool onWindow)
    {
        if (!tourHome(tour))
            return false;
        auto host = onWindow ? AppDelegate::shared().window : std::shared_ptr<UI::View>(tour.rootTabs()->view());
        if (!host)
            return false;
        host->addSubview(popUp);
        return tour.settle() && popUp->superview();
    }

    // The returning-user gift card with the sample offer of demo002.
    bool tourReturningUserGift(TourRunner& tour)
    {
        auto gift = UserGoHomeView::make(UI::Screen::main().bounds());
        gift->setData(Fnd::Json::object({ { "state", "ok" },
            { "data", Fnd::Json::object({ { "type_id", "1" }, { "intergral", "500" }, { "content", "欢迎回来！回归礼包已为你备好" },
                          { "coupon_names", Fnd::Json::array({ "回归10元券", "回归5元券" }) }, { "mt_record_id", "MT2001" } }) } }));
        return tourCouponPopUp(tour, gift, false);
    }

    // The recall picture with its expiry line.
    bool tourRecallPicture(TourRunner& tour)
    {
        auto recall = UserRecallView::make(UI::Screen::main().bounds());
        recall->setData(Fnd::Json::object({ { "type_id", "3" }, { "add_time", "1719000500" }, { "endtime", "1924991999" } }));
        return tourCouponPopUp(tour, recall, false);
    }

    // The update prompt the new-version button opens, with the newest build's notes.
    bool tourUpdatePrompt(TourRunner& tour)
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        home->showNewVersion();
        return tour.settle() && tour.find("UpdateView") != nullptr;
    }

    // A server-defined page of the home tab ("新游推荐" of the sample catalogue), chosen in its menu.
    bool tourChannelPage(TourRunner& tour)
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        const auto& pages = home->pages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto page = std::dynamic_pointer_cast<HomeCommonVC>(pages[i]);
            if (!page || page->eid() != 11)
                continue;
            home->setSelectIndex(static_cast<int>(i));
            return tour.settle() && !page->gameAry.empty() && page->viewOne->itemCount() > 0;
        }
        return false;
    }

    // The recommend page ("推荐") chosen in the home tab's menu, its list scrolled so that the
    // section `pick` names (null: the top) shows at the top.
    bool tourRecommend(TourRunner& tour, std::shared_ptr<UI::View> (*pick)(CommendGameVC&))
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        const auto& pages = home->pages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto page = std::dynamic_pointer_cast<CommendGameVC>(pages[i]);
            if (!page)
                continue;
            home->setSelectIndex(static_cast<int>(i));
            if (!tour.settle() || page->bannerAry.empty() || !page->gameTable)
                return false;
            auto section = pick ? pick(*page) : nullptr;
            if (pick && (!section || section->isHidden() || section->frame().height() <= 0))
                return false;
            auto& table = *page->gameTable;
            double bottom = std::max(0.0, table.contentSize().height - table.frame().height());
            table.setContentOffset({ 0, section ? std::min(section->frame().y(), bottom) : 0 });
            return tour.settle();
        }
        return false;
    }

    bool tourRecommendTop(TourRunner& tour) { return tourRecommend(tour, nullptr); }

    bool tourRecommendModules(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.game_manage_1[0]; });
    }

    // The plaque after the fourth module and the modules around it.
    bool tourRecommendPlaques(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.m_insertADView[4]; });
    }

    // The trade strip and the genre tiles under it.
    bool tourRecommendGenres(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.m_accountTradeView; });
    }

    // The sample H5 game "方块消消乐" in the player, opened as a game list's download button opens it.
    bool tourH5Player(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        // The sandbox's H5 host stands beside its API host, on the same port.
        Fnd::Url api = Fnd::Url::parse(Fnd::Config::shared().text("api.endpoint"));
        if (!api.isValid() || !api.host().starts_with("api."))
            return false;
        std::string root = "https://h5." + api.host().substr(4) + (api.port() ? ":" + std::to_string(*api.port()) : "");
        auto game = GameModel::modelWithDict(Fnd::Json::object());
        game->game_type = 3;
        game->gamename = "方块消消乐";
        game->game_download_url = Fnd::Str(root + "/play/301/index.html");
        UserHelper::directDownload(game);
        if (!tour.settle())
            return false;
        auto player = tourTop<H5PlayyingVC>(tour);
        return player && player->webView()->title() == "方块消消乐";
    }

    // A recharge screen of its own, presented full screen over the tabs, as the recharge page is.
    std::shared_ptr<BaseNavVC> tourRechargeScreen(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return nullptr;
        auto page = BaseVC::make();
        page->backFlag = Fnd::Str("1");
        auto navigation = BaseNavVC::make(page);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, false);
        return tour.settle() ? navigation : nullptr;
    }

    // The amount sheet of a channel with sample amount lists, over a recharge screen.
    bool tourAmountSheet(TourRunner& tour, std::int32_t channel, const char* subCode)
    {
        auto navigation = tourRechargeScreen(tour);
        if (!navigation)
            return false;
        auto sheet = RechargeChoseAmountView::make(UI::Screen::main().bounds());
        sheet->setCnyData(Fnd::Json::array({ 10, 30, 50, 100, 200, 500, 1000, 2000 }));
        sheet->setTwdData(Fnd::Json::array({ 150, 300, 450, 1000, 1500, 3000, 5000, 10000 }));
        sheet->setMyr_arr(Fnd::Json::array({ 10, 50, 100, 500, 1000, 10000, 25000, 50000 }));
        sheet->setPayType(channel);
        sheet->setPaytype_code_id(Fnd::Str(subCode));
        sheet->setIsQuickPay(true);
        sheet->updateData(channel);
        navigation->view()->addSubview(sheet);
        sheet->setDefaultAmountIndex(Fnd::Json("3"));
        return tour.settle() && tour.find(RechargeChoseAmountView::staticClassName()) == sheet;
    }

    // The web cashier on the sandbox's cashier page of a MyCard order.
    bool tourWebCashier(TourRunner& tour)
    {
        auto navigation = tourRechargeScreen(tour);
        if (!navigation)
            return false;
        Fnd::Str payURL;
        UserApi::buyPlatGold(4, Fnd::Str("150"), Fnd::Str("TWD"), Fnd::Str("1"), Fnd::Str("h5"),
            [&payURL](const Fnd::Json& reply) { payURL = reply["data"]["pay_url"].str(); }, [](const Fnd::Json&) { },
            [](const HTTPError&) { });
        if (!tour.settle() || payURL.isNil())
            return false;
        auto cashier = PayDoVC::make();
        cashier->setWebURL(payURL);
        navigation->pushViewController(cashier, false);
        return tour.settle() && cashier->webView() && cashier->webView()->title() == "收银台";
    }

    // A channel page of the home tab, chosen in its menu; with `list`, scrolled to its list under
    // the title bar.
    template<class Page>
    bool tourChannelTab(TourRunner& tour, std::shared_ptr<Page> HomeVC::*which, bool list)
    {
        auto home = tourHome(tour);
        std::shared_ptr<ChannelPageVC> page = home ? (*home).*which : nullptr;
        if (!page)
            return false;
        const auto& pages = home->pages();
        auto found = std::find(pages.begin(), pages.end(), std::static_pointer_cast<UI::ViewController>(page));
        if (found == pages.end())
            return false;
        home->setSelectIndex(static_cast<int>(found - pages.begin()));
        if (!tour.settle() || page->gameAry.empty())
            return false;
        page->gameTable->setContentOffset({ 0, list ? page->headView->frame().height() - 60 : 0 });
        return tour.settle();
    }

    // A channel page of the home tab scrolled so that its video strip shows, its first card
    // playing (the page announces it).
    template<class Page>
    bool tourVideoStrip(TourRunner& tour, std::shared_ptr<Page> HomeVC::*which)
    {
        if (!tourChannelTab(tour, which, false))
            return false;
        auto home = tourHome(tour);
        std::shared_ptr<ChannelPageVC> page = home ? (*home).*which : nullptr;
        auto strip = page ? page->m_homeVideoListView : nullptr;
        if (!strip)
            return false;
        page->gameTable->setContentOffset({ 0, std::max(0.0, strip->frame().y() - 60) });
        return tour.settle() && strip->isPlay();
    }

    // The limited-time discount page, pushed over the home tab as the recommend page opens it.
    bool tourLimitTimePage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = ZKLimitTimeVC::make();
        return tourPush(tour, page) && page->game_manage_1_count > 0;
    }

    // The ranking page on its new-game list or its welfare list, pushed over the home tab.
    bool tourRankingPage(TourRunner& tour, bool welfare)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameRankVC::make();
        if (!tourPush(tour, page) || page->gameNewAry.empty())
            return false;
        if (welfare && (!tour.tap(page->m_welfareBtn) || !tour.settle()))
            return false;
        return !page->shownList().empty();
    }

    // The reservation page pushed over the home tab, as the recommend page opens it; with "new"
    // on its first-release tab.
    std::shared_ptr<ReserveGameVC> tourReservationPage(TourRunner& tour, const char* showType)
    {
        if (!tourHome(tour))
            return nullptr;
        auto page = ReserveGameVC::make();
        if (showType)
            page->setShowType(Fnd::Str(showType));
        if (!tourPush(tour, page) || !tour.advance(1) || page->m_gameArray.empty() || page->m_firstGameArray.empty())
            return nullptr;
        return page;
    }

    // "我的预约" of the logged-in player, after reserving 沙海遗迹 on the reservation page (its
    // voucher card closed again).
    bool tourMyReservations(TourRunner& tour)
    {
        auto page = tourReservationPage(tour, nullptr);
        if (!page)
            return false;
        for (const auto& section : page->m_gameArray) {
            for (const auto& row : section) {
                if (row["gameid"].description() == "205" && row["status"].description() == "0")
                    page->attend(row);
            }
        }
        if (!tour.settle())
            return false;
        page->closeSuccessTipView();
        if (!tour.tap(page->myReserveBtn) || !tour.settle())
            return false;
        auto mine = tourTop<ReserveMyGameVC>(tour);
        return mine && !mine->dataAry().empty();
    }

    // The older classify page, which no screen opens, pushed over the home tab as the guide
    // shortcuts would push it, with its games and genre bar loaded.
    bool tourOlderClassifyPage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameClassifyVC::make();
        page->setInput(1);
        return tourPush(tour, page) && !page->gameAry.empty() && page->listBar;
    }

    // The Discover tab at its root, reached from the home tab's root, whose tab bar shows.
    std::shared_ptr<DiscoverVC> tourDiscoverTab(TourRunner& tour)
    {
        if (!tourHome(tour) || !tourShowTab(tour, 1))
            return nullptr;
        auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tour.rootTabs()->selectedViewController());
        if (!navigation || navigation->viewControllers().empty())
            return nullptr;
        navigation->popToRootViewController(false);
        auto discover = std::dynamic_pointer_cast<DiscoverVC>(navigation->viewControllers().front());
        if (!discover || !tour.settle())
            return nullptr;
        // The classify page's filter panel, left open by an earlier step, covers the tab.
        if (auto page = discover->gameTypeClassifyVC; page && page->classifyView) {
            page->maskClick();
            if (!tour.settle())
                return nullptr;
        }
        return discover;
    }

    // The Discover tab on its classify page with the sample catalogue's games; with the filter
    // panel slid in when asked.
    bool tourClassifyPage(TourRunner& tour, bool panel)
    {
        auto discover = tourDiscoverTab(tour);
        if (!discover)
            return false;
        discover->setSelectIndex(0);
        auto page = discover->gameTypeClassifyVC;
        if (!page || !tour.settle() || page->gameAry.empty() || page->genreAry.empty())
            return false;
        if (!panel)
            return !page->classifyView;
        page->addClassifyView();
        return tour.settle() && page->classifyView && page->classifyView->frame().x() < page->view()->frame().width() / 2;
    }

    // The Discover tab on page `index` (分类, 排行, 新服), entered by a tap on its menu title, with
    // the page's list and the pill of the page.
    bool tourDiscoverPage(TourRunner& tour, size_t index)
    {
        auto discover = tourDiscoverTab(tour);
        if (!discover || index >= discover->menuItems().size() || !tour.tap(discover->menuItems()[index]) || !tour.settle())
            return false;
        if (discover->searchLab->text().utf8() != ZMChineseConvert::languageAutoConvert(index == 2 ? "搜新服" : "搜游戏"))
            return false;
        switch (index) {
        case 0:
            return tourClassifyPage(tour, false);
        case 1:
            return discover->gameRankVC && !discover->gameRankVC->shownList().empty();
        default:
            return discover->gameNewServerVC && !discover->gameNewServerVC->gameAry.empty();
        }
    }

    // The discount zone of the sample list 1 with its count-down, pushed over the home tab.
    bool tourDiscountZone(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectDiscountZoneVC::make();
        page->setGame_list_id("1");
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // The new-game collection with its vouchers, pushed over the home tab.
    bool tourNewGameCollection(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectNewGameVC::make();
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // A collection of the sample catalogue (31 with its banner, 32 without), pushed over the
    // home tab as a channel page's collection row opens it.
    bool tourGameCollection(TourRunner& tour, const char* id)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectVC::make();
        page->setGame_list_id(Fnd::Str(id));
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // The guide list and one guide article (with its code, pictures and game bar), pushed over
    // the home tab for the logged-in demo user.
    bool tourGuideList(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameStrategyVC::make();
        return tourPush(tour, page) && !page->m_list_arr.empty();
    }

    bool tourGuideArticle(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameStrategyDetailVC::make();
        page->setNewsId(Fnd::Str("501"));
        return tourPush(tour, page) && !page->m_contentViews.empty();
    }

    // The app centre page, which no screen opens: presented in its own navigation controller.
    bool tourAppCentrePage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = AppCenterVC::make();
        tour.rootTabs()->presentViewController(BaseNavVC::make(page), true);
        return tour.settle() && tour.topViewController() == page;
    }

    // The new-server page as the BT page pushes it, on today's BT servers; with `days` its day
    // panel open.
    bool tourNewServerPage(TourRunner& tour, bool days)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameNewServerVC::make();
        page->setTitle(Fnd::Str("每日新服"));
        page->setTableH(static_cast<float>(UI::Screen::main().height()));
        if (!tourPush(tour, page) || page->gameAry.empty())
            return false;
        return !days || (tour.tap(page->serverBtn1) && tour.settle() && !page->m_choseServerStateBtn->isHidden());
    }

    // The older server-open table, which no screen opens, pushed directly on the discount type.
    bool tourOpenForm(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = OpenFormVC::make();
        page->setGameType(2);
        return tourPush(tour, page) && !page->todayAry().empty();
    }

    // The search screen pushed over the home tab; the searches in `words` typed and sent with the
    // return key (they go into the history), the last one under `type` ("" stays on the
    // recommendations, the field emptied again).
    bool tourSearchPage(TourRunner& tour, std::initializer_list<const char*> words, const char* type)
    {
        if (!tourHome(tour))
            return false;
        auto page = SearchVC::make();
        page->setSearchType(Fnd::Str("game"));
        if (!tourPush(tour, page) || page->recoView->gameAry.empty())
            return false;
        for (const char* word : words) {
            if (!tourType(tour, page->searchText, word) || !tour.input().pressReturn() || !tour.settle())
                return false;
        }
        if (std::string_view(type).empty()) {
            page->clearSearchText();
            return tour.settle() && !page->recoView->hisAry.empty();
        }
        auto kind = std::find(SearchVC::searchTypes.begin(), SearchVC::searchTypes.end(), std::string_view(type));
        if (kind == SearchVC::searchTypes.end())
            return false;
        auto& button = page->m_typeBtnView_btn[static_cast<std::size_t>(kind - SearchVC::searchTypes.begin())];
        if (page->searchType().utf8() != type && (!tour.tap(button) || !tour.settle()))
            return false;
        return page->searchType().utf8() == type && !page->searchView->isHidden() && !page->searchAry.empty();
    }

    // Closes the gift pop-ups left on screen.
    bool tourCloseGiftPopUps(TourRunner& tour)
    {
        while (auto gift = std::dynamic_pointer_cast<GiftPopView>(tour.find(GiftPopView::staticClassName()))) {
            if (!tour.tap(gift->closeButton()) || !tour.settle())
                return false;
        }
        return true;
    }

    // A game's detail page from the sample catalogue on one of its tabs (0 welfare, 1 activity,
    // 2 gifts), pushed on the home tab; the reservation state, when given, as the reservation
    // lists open it.
    std::shared_ptr<BTGameDetailVC> tourGameDetail(TourRunner& tour, const char* gameid, int tab, const char* reserveState = nullptr)
    {
        if (!tourHome(tour))
            return nullptr;
        auto top = tour.topViewController();
        auto navigation = top ? top->navigationController() : nullptr;
        if (!navigation)
            return nullptr;
        navigation->popToRootViewController(false);
        auto page = BTGameDetailVC::make();
        page->setGameid(Fnd::Str(gameid));
        if (reserveState)
            page->setReserveState(Fnd::Str(reserveState));
        if (!tourPush(tour, page) || !page->headView)
            return nullptr;
        const std::shared_ptr<UI::Button> tabs[] = { page->gameWelfareBtn, page->gameActBtn, page->gameGiftBtn };
        if (tab > 0 && (!tour.tap(tabs[tab]) || !tour.advance(1)))
            return nullptr;
        return page;
    }

    // The game detail page's video preview (星河战纪) with its controls shown.
    bool tourVideoPreview(TourRunner& tour)
    {
        auto page = tourGameDetail(tour, "101", 0);
        if (!page)
            return false;
        page->setupPlayer();
        auto controls = page->controlView;
        if (!controls || !tour.settle())
            return false;
        controls->videoTimeChanged(70, 75);
        controls->showControlViewWithAnimated(false);
        // Held for the picture: the bars would hide 2.5 s later.
        controls->cancelAutoFadeOutControlView();
        return controls->isShow;
    }

    // The Video tab's comment panel over a plain screen pushed on the home tab, listing the
    // comments of 星河战纪.
    bool tourCommentPanel(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto screen = BaseVC::make();
        if (!tourPush(tour, screen))
            return false;
        auto panel = ShortVideoCommentView::make(screen->view()->bounds());
        panel->gameid = Fnd::Str("101");
        panel->gamename = Fnd::Str("星河战纪");
        screen->view()->addSubview(panel);
        panel->tableRefresh();
        return tour.settle() && !panel->commentAry.empty();
    }

    // A per-type detail page of the sample catalogue, pushed directly on the home tab (no route
    // opens it).
    template<class Page>
    bool tourTypeDetail(TourRunner& tour, const char* gameid)
    {
        if (!tourHome(tour))
            return false;
        auto top = tour.topViewController();
        auto navigation = top ? top->navigationController() : nullptr;
        if (!navigation)
            return false;
        navigation->popToRootViewController(false);
        auto page = Page::make();
        page->setGameid(Fnd::Str(gameid));
        return tourPush(tour, page) && page->headView != nullptr;
    }

    // A comment of a game's welfare tab, the page docked and the list scrolled to its row.
    std::shared_ptr<CommentCell> tourGameComment(TourRunner& tour, const char* gameid, const char* cid)
    {
        auto page = tourGameDetail(tour, gameid, 0);
        if (!page || !page->mainScroll || !page->m_welfareTableView || !tour.settle())
            return nullptr;
        auto& tab = *page->m_welfareTableView;
        page->mainScroll->setContentOffset({ 0, page->dockOffset() });
        tab.setVcCanScroll(true);
        // The comments load when the list is pulled up at its end.
        if (tab.commentAry().empty() && tab.loadMore()) {
            tab.loadMore()->beginRefreshing();
            if (!tour.settle())
                return nullptr;
        }
        const auto& comments = tab.commentAry();
        for (std::size_t row = 0; row < comments.size(); ++row) {
            if (comments[row]->cid != cid)
                continue;
            const UI::IndexPath path { 0, static_cast<std::int64_t>(row) };
            tab.tableView()->scrollToRowAtIndexPath(path, UI::TableViewScrollPosition::Top, false);
            if (!tour.settle())
                return nullptr;
            return std::dynamic_pointer_cast<CommentCell>(tab.tableView()->cellForRowAtIndexPath(path));
        }
        return nullptr;
    }

    // The reward rules pop-up over the whole window, from the points label of a rewarded comment
    // (老玩家's on 龙渊剑歌).
    bool tourCommentRules(TourRunner& tour)
    {
        auto cell = tourGameComment(tour, "102", "3201");
        return cell && tour.tap(cell->pointLab) && tour.settle() && tour.find(CommentRuleView::staticClassName());
    }

    // The game's video full screen, opened from a per-type detail page.
    bool tourFullScreenVideo(TourRunner& tour)
    {
        if (!tourTypeDetail<ZKGameDetailVC>(tour, "201"))
            return false;
        auto page = std::dynamic_pointer_cast<ZKGameDetailVC>(tour.topViewController());
        if (!page || !page->gameModel)
            return false;
        page->gameModel->video_url = Fnd::Str("https://video.zentho.com/video/201.mp4");
        page->gameWelfareScroll_openVideo(page->gameModel);
        auto video = std::dynamic_pointer_cast<PlayFullVideoVC>(tour.topViewController());
        return tour.settle() && video && video->player && video->player->isFullScreen();
    }

    // The reservation card of a game that grants a voucher, after the reserve button.
    bool tourReservationCard(TourRunner& tour)
    {
        if (!tourCloseGiftPopUps(tour))
            return false;
        auto page = tourGameDetail(tour, "104", 0, "0");
        return page && tour.tap(page->downBtn) && tour.settle() && page->m_SuccessTipView != nullptr;
    }

    // A recharge pack of the sample catalogue (星河战纪's 累充98元礼包) on its own screen, as the
    // gift tab opens it.
    bool tourGiftDetail(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return false;
        auto screen = GiftDetailVC::make();
        screen->setGiftModel(GiftModel::modelWithDict(Fnd::Json::object({ { "cardid", "1102" }, { "cardname", "累充98元礼包" },
            { "cardkucun", "290" }, { "card_type", 2 }, { "need_pay_type", 1 }, { "need_pay_total", "98" },
            { "need_pay_begin", "1709251200" }, { "need_pay_end", "1735660800" }, { "cardcontent", "钻石×3000、传说战舰碎片×10" },
            { "cardusage", "达到要求后联系客服领取" }, { "youxiaoqi", "活动期间有效" } })));
        return tourPush(tour, screen);
    }

    // A shared code drawn ("淘号") from an out-of-stock pack, as the gift list draws it: the
    // sandbox answers "randcard" and the pop-up shows the code.
    bool tourGiftPopUp(TourRunner& tour)
    {
        auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" },
            { "cardlist", Fnd::Json::array({ Fnd::Json::object({ { "cardid", "1008" }, { "cardname", "星舰启航礼包" }, { "cardkucun", "0" },
                               { "card_type", 1 } }) }) } }));
        auto list = GiftView::make({ 0, 0, UI::Screen::main().width() - 32, 0 }, game);
        list->lqClick(1000);
        return tour.settle() && tour.find(TaohaoSuccessView::staticClassName());
    }

    // The install help over the home tab: the install tip, then the repair tool, each over the
    // tab bar; the trust guide pushed on the home tab.
    bool tourInstallHelp(TourRunner& tour, std::string_view which)
    {
        // The reservation card of the step before lies over the home tab's stack.
        if (auto page = tourTop<BTGameDetailVC>(tour))
            page->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        for (const char* popUp : { "DownView", "InstallToolView" }) {
            while (auto view = tour.find(popUp))
                view->removeFromSuperview();
        }
        auto host = tour.rootTabs()->view();
        if (which == "trust")
            return tourPush(tour, TrustVC::make());
        if (which == "tip")
            host->addSubview(DownView::make(host->bounds(), GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" } }))));
        else
            host->addSubview(InstallToolView::make(host->bounds()));
        return tour.settle() && tour.find(which == "tip" ? "DownView" : "InstallToolView");
    }

    // The logged-in user's coin or points ledger, as the user centre opens it.
    bool tourLedger(TourRunner& tour, std::int32_t mode)
    {
        // The reservation voucher tip of the detail page left on top.
        if (auto detail = tourTop<BTGameDetailVC>(tour))
            detail->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        auto page = OrderVC::make();
        page->setGoldOrPoint(mode);
        return tourPush(tour, page) && !page->orderAry.empty();
    }

    // The older task pages, which no screen opens, pushed directly over the home tab: the
    // vitality record, the task centre's body with its two requests, and the sign-in calendar.
    bool tourVitalityRecords(TourRunner& tour)
    {
        auto page = VitlityValueRecordVC::make();
        return tourHome(tour) && tourPush(tour, page) && !page->orderAry.empty();
    }

    bool tourOlderTaskCentre(TourRunner& tour)
    {
        auto page = TaskCenterVC::make();
        if (!tourHome(tour) || !tourPush(tour, page))
            return false;
        page->initSubview();
        page->getTaskCenterData();
        page->getUserInfo();
        return tour.settle() && !page->taskAry.empty();
    }

    bool tourSignCalendar(TourRunner& tour)
    {
        if (auto centre = tourTop<TaskCenterVC>(tour); centre && centre->tipImg)
            centre->tipImg->removeFromSuperview();
        auto page = SignTaskVC::make();
        return tourHome(tour) && tourPush(tour, page) && !page->signAry.empty();
    }

    // The PayPal risk tip over the recharge page, as the page shows it when PayPal is closed.
    bool tourPaypalTip(TourRunner& tour)
    {
        if (!tourHome(tour) || !tourPush(tour, RechargeVC::make()))
            return false;
        auto current = tour.topViewController();
        auto navigation = current ? current->navigationController() : nullptr;
        if (!navigation)
            return false;
        navigation->view()->addSubview(PaypalTipView::make(current->view()->bounds()));
        return tour.settle() && tour.find(PaypalTipView::staticClassName());
    }

    // The tip's "确认" opens the appeal form, filled in with two document photos of the picker.
    bool tourPaypalAppeal(TourRunner& tour)
    {
        auto tip = std::dynamic_pointer_cast<PaypalTipView>(tour.find(PaypalTipView::staticClassName()));
        if (!tip || !tour.tap(tip->confirmButton()) || !tour.settle())
            return false;
        auto form = tourTop<PaypalAppealVC>(tour);
        if (!form || !tourType(tour, form->nameText(), "张三") || !tourType(tour, form->emailText(), "demo001@example.com"))
            return false;
        auto& picker = Svc::PhotoPickerStandIn::shared();
        picker.setLibrary({ { "document-front", UI::Image::named("bt_place_horizon"), false },
            { "document-back", UI::Image::named("bt_place_head"), false } });
        picker.setChoice({ "document-front", "document-back" });
        form->pickerView()->pushImagePickerController();
        return tour.settle() && form->pickerView()->selectedPhotos.size() == 2;
    }

    // The appeal sent: the sandbox keeps it and the result page opens.
    bool tourPaypalAppealResult(TourRunner& tour)
    {
        auto form = tourTop<PaypalAppealVC>(tour);
        return form && tour.tap(form->submitButton()) && tour.settle() && tourTop<PaypalAppealSuccessVC>(tour) != nullptr;
    }

    // Bank-card quick pay with two saved cards (the demo user has none on the server: the list
    // is the one the recharge configuration would bring), its card sheet open.
    bool tourBankCardPay(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        AppDelegate::shared().bankCardList = Fnd::Json::parse(
            R"([{"id":1,"bank_id":"CCB","bank_name":"建设银行","acc_type":"1","account_number":"6217000012346429","mobile":"13912344180"},)"
            R"({"id":2,"bank_id":"CMB","bank_name":"招商银行","acc_type":"2","account_number":"4392260012348888","mobile":"13912344180"}])");
        auto page = YiLianPayVC::make();
        page->setCurrency_code(Fnd::Str("CNY"));
        page->setPayType(26);
        page->setAmountStr(Fnd::Str("100"));
        page->setIsPay(true);
        if (!tourPush(tour, page))
            return false;
        page->showBankListClick();
        return tour.settle() && !page->bankListMask()->isHidden();
    }

    // The credit card's rows and the expiry picker over the page.
    bool tourBankCardExpiry(TourRunner& tour)
    {
        auto page = tourTop<YiLianPayVC>(tour);
        if (!page)
            return false;
        page->closeBankListClick();
        page->showNeedPwdInput(Fnd::Str("1"));
        page->setDateStr();
        return tour.settle() && tour.find(BankDateChoseView::staticClassName()) != nullptr;
    }

    // The recharge-success banner of a voucher ad (星河战纪's 满30减10), as the tab bar shows it
    // when a paid order is announced.
    bool tourRechargeBanner(TourRunner& tour)
    {
        if (auto page = tourTop<BTGameDetailVC>(tour))
            page->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        AppDelegate::shared().rechargeAdList = Fnd::Json::array({ Fnd::Json::object({ { "page_type", "gameinfo" }, { "content", "2001" },
            { "appid", "1" }, { "param", Fnd::Json::object({ { "gameid", 101 }, { "game_type", 1 } }) } }) });
        auto tabs = tour.rootTabs();
        if (!tabs)
            return false;
        auto banner = RechargeSuccessBannerView::make(UI::Screen::main().bounds());
        tabs->view()->addSubview(banner);
        return tour.settle() && banner->superview() && banner->gameModel();
    }

    // The recharge failure page, as the recharge page pushes it.
    bool tourRechargeFailure(TourRunner& tour)
    {
        if (auto banner = std::dynamic_pointer_cast<RechargeSuccessBannerView>(tour.find(RechargeSuccessBannerView::staticClassName())))
            banner->close();
        return tourBackToTabs(tour) && tourPush(tour, RechargeErrorVC::make());
    }

    // The older recharge pages, which no screen opens, pushed directly.
    bool tourOldCoinPage(TourRunner& tour) { return tourBackToTabs(tour) && tourPush(tour, PlatGoldChargeVC::make()); }

    bool tourMultiCurrencyPage(TourRunner& tour)
    {
        auto page = RechargeVCNew::make();
        return tourBackToTabs(tour) && tourPush(tour, page) && tour.settle() && !page->lists.cnyData.empty();
    }

    // The multi-currency page's e-wallet family in the pay-channel sheet.
    bool tourPayChannelSheet(TourRunner& tour)
    {
        auto page = tourTop<RechargeVCNew>(tour);
        if (!page)
            return false;
        page->selectTypeBtnClick(1004);
        return tour.settle() && tour.find(RechargeEjectView::staticClassName());
    }

    // The recharge success pop-up over the multi-currency page (it leaves with the page).
    bool tourChargeSuccess(TourRunner& tour)
    {
        if (auto sheet = tour.find(RechargeEjectView::staticClassName()))
            sheet->removeFromSuperview();
        auto page = tourTop<RechargeVCNew>(tour);
        if (!page)
            return false;
        page->view()->addSubview(ChargeSuccView::make(UI::Screen::main().bounds(), Fnd::Str("100"), 1));
        return tour.settle() && tour.find(ChargeSuccView::staticClassName());
    }

    // The new-card pay form of a 100-yuan recharge, the card and the holder typed in.
    bool tourNewCardPay(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return false;
        auto form = YiLianPayInfoViewController::make();
        form->setCurrency_code(Fnd::Str("CNY"));
        form->setPayType(26);
        form->setAmountStr(Fnd::Str("100"));
        if (!tourPush(tour, form))
            return false;
        return tourType(tour, form->inputField(1), "6217000099998888777") && tourType(tour, form->inputField(2), "李四")
            && tourType(tour, form->inputField(4), "13800138001") && form->inputField(4)->resignFirstResponder() && tour.settle();
    }

    // My bank cards over the saved-card list the bank-card pay step put in place.
    bool tourMyBankCards(TourRunner& tour) { return tourBackToTabs(tour) && tourPush(tour, YiLianPayMyBankCardVC::make()); }

    // The user's choice of traditional characters rebuilds the interface, as the user centre's switch does.
    bool tourTraditional(TourRunner& tour)
    {
        if (!tourCloseGiftPopUps(tour) || !tourBackToTabs(tour))
            return false;
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hant"));
        Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
        return tour.settle() && tourClosePopUps(tour) && tourHomeTab(tour);
    }

    // The stable edition's offer pop-up over the tab bar, made for a buyer or a holder of the
    // edition, in simplified characters; the other edition views are taken away first.
    bool tourEditionOffer(TourRunner& tour, bool holder)
    {
        if (LanguageManage::usesTraditionalCharacters()) {
            Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hans"));
            Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
            if (!tour.settle() || !tourClosePopUps(tour))
                return false;
        }
        for (const char* name : { VipDownSteadySignAppView::staticClassName(), VipSuccessView::staticClassName() }) {
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        if (!tourBackToTabs(tour))
            return false;
        auto& app = AppDelegate::shared();
        const std::string state = app.personalHaveState;
        app.personalHaveState = holder ? "1" : "0";
        auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
        app.personalHaveState = state;
        offer->setIconUrl(Fnd::Str(""), Fnd::Str(""));
        tour.rootTabs()->view()->addSubview(offer);
        return tour.settle() && tour.find(VipDownSteadySignAppView::staticClassName());
    }

    // The buyer's "购买至尊版" presents the purchase page with the server's offer.
    bool tourEditionPurchase(TourRunner& tour)
    {
        auto offer = std::dynamic_pointer_cast<VipDownSteadySignAppView>(tour.find(VipDownSteadySignAppView::staticClassName()));
        return offer && offer->installBtn2() && tour.tap(offer->installBtn2()) && tour.settle()
            && tourTopIs(tour, SteadySignSystemVC::staticClassName());
    }

    // Its buy button pushes the pay page; the UniPin row opens the currency sheet.
    bool tourEditionPayPage(TourRunner& tour)
    {
        auto purchase = tourTop<SteadySignSystemVC>(tour);
        if (!purchase || !tour.tap(purchase->buyBtn()) || !tour.settle())
            return false;
        auto pay = tourTop<SteadySignPayVC>(tour);
        if (!pay)
            return false;
        const auto& sort = pay->paySort();
        const auto unipin = std::find(sort.begin(), sort.end(), "51");
        const auto row = unipin - sort.begin();
        if (unipin == sort.end() || row >= SteadySignPayVC::rowCount)
            return false;
        return tour.tap(pay->payBtn(static_cast<int>(row))) && tour.settle() && !pay->currencyCodeView()->isHidden();
    }

    // The membership purchase page for seven days, pushed over the home tab as demo003 (a real
    // name, no membership), with the Razer Gold currency sheet open.
    bool tourVipPayPage(TourRunner& tour)
    {
        for (const char* name : { VipDownSteadySignAppView::staticClassName(), VipSuccessView::staticClassName(),
                 ZRUserGetVipChoseTypeView::staticClassName(), ZRUserGetVipChoseTypeView_1::staticClassName() }) {
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        if (!tourBackToTabs(tour))
            return false;
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        UserApi::loginWithUsername(Fnd::Str("demo003"), Fnd::Str("demo789"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo003")); }, [](const HTTPError&) { });
        auto user = tour.settle() ? TempData::getuserdata() : nullptr;
        if (!user || user->username.utf8() != "demo003" || !tourShowTab(tour, 0))
            return false;
        const std::vector<std::string> paySort { "2", "3", "8", "1", "5", "4", "6", "7" };
        auto page = VipPayVC::make();
        page->setPayType(Fnd::Str("1"), Fnd::Str("15"), Fnd::Str("71"), paySort);
        if (!tourPush(tour, page))
            return false;
        return tour.tap(page->rows()->payBtn(7)) && tour.settle() && !page->rows()->currencyCodeView()->isHidden();
    }

    // The membership-opened pop-up, as an Alipay payment ends: the pay page goes back and the
    // pop-up covers the purchase page.
    bool tourEditionPaid(TourRunner& tour)
    {
        auto pay = tourTop<SteadySignPayVC>(tour);
        if (!pay)
            return false;
        pay->currencyCodeCloseClick();
        auto navigation = pay->navigationController();
        const Gfx::Rect frame = pay->view()->frame();
        pay->back();
        auto success = VipSuccessView::make(frame);
        success->setVipState(0);
        navigation->view()->addSubview(success);
        return tour.settle() && tour.find(VipSuccessView::staticClassName());
    }


    // A demo user logged in, on the home tab with its stack and pop-ups (a returning user's
    // welcome) gone.
    bool tourLogInAtHome(TourRunner& tour, const char* name, const char* password)
    {
        if (!tourBackToTabs(tour))
            return false;
        bool loggedIn = false;
        UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
            [&loggedIn, name](const Fnd::Json& reply) {
                loggedIn = UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)) != nullptr;
            },
            {});
        return tour.settle() && loggedIn && tourHome(tour);
    }

    // The membership centre of a demo user logged in for it: demo003 no member, demo004 an
    // ordinary member, demo002 a PLUS member; with `memberDay` its member-day tab.
    bool tourVipCentre(TourRunner& tour, const char* name, const char* password, bool memberDay)
    {
        for (const char* view : { VipSuccessView::staticClassName(), VipDownSteadySignAppView::staticClassName() }) {
            while (auto found = tour.find(view))
                found->removeFromSuperview();
        }
        if (!tourLogInAtHome(tour, name, password))
            return false;
        auto centre = VipSystemVC::make();
        if (!tourPush(tour, centre) || !centre->m_view1)
            return false;
        if (memberDay)
            centre->ChangeGetTypeClick(1202);
        return tour.settle();
    }

    // The purchase service page of a membership entry, as a recharge banner opens it, over the
    // centre the last step left (demo002 stays logged in).
    bool tourPurchaseService(TourRunner& tour)
    {
        while (auto found = tour.find(VipSuccessView::staticClassName()))
            found->removeFromSuperview();
        auto page = PurchaseServiceVC::make();
        page->setDict(Fnd::Json::object({ { "page_type", "vip_center" }, { "jump_target", "15" }, { "goods_id", "1" },
            { "pic", "" } }));
        return tourPush(tour, page) && tour.settle() && !page->paySort().empty();
    }

    // The coupon centre of a demo user on a zone (0 the members', 1 the featured); with
    // `membersOnly` a non-member's tap on a weekly voucher, answered by the members-only pop-up,
    // which the next coupon-centre step closes first.
    bool tourCouponCentre(TourRunner& tour, const char* name, const char* password, std::int32_t zone, bool membersOnly)
    {
        if (auto open = tourTop<GoodVoucherVC>(tour))
            open->closeVipTipPopup();
        if (!tourLogInAtHome(tour, name, password))
            return false;
        auto centre = GoodVoucherVC::make();
        centre->setShowType(zone);
        if (!tourPush(tour, centre) || !tour.settle())
            return false;
        if (!membersOnly)
            return true;
        if (centre->getDataType(0, *centre->m_vipTable) != "1")
            return false;
        centre->didSelectRowAtIndexPath(*centre->m_vipTable, { 0, 0 });
        return tour.settle() && centre->m_vipTipView;
    }

    // The task centre over the home tab for the logged-in demo002.
    bool tourTaskCentre(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tourHome(tour))
            return false;
        auto centre = ZRTaskCenterVC::make();
        return tourPush(tour, centre) && tour.settle();
    }

    // Its sign-in row opens the daily sign-in page, where today's card signs in.
    bool tourSignIn(TourRunner& tour)
    {
        auto centre = tourTop<ZRTaskCenterVC>(tour);
        if (!centre || !tour.tap(centre->row(0)) || !tour.settle())
            return false;
        auto page = tourTop<ZRSignInTaskVC>(tour);
        return page && tour.tap(page->dayCard(3)) && tour.settle() && page->signAry().size() == 5;
    }
}

namespace {

    // The lucky wheel on the home tab's stack, as the "Me" tab will push it, its result
    // pop-up closed.
    std::shared_ptr<IntegralTurntableVC> tourWheel(TourRunner& tour)
    {
        if (auto page = tourTop<IntegralTurntableVC>(tour)) {
            page->closeRecordPop();
            return tour.settle() ? page : nullptr;
        }
        if (!tourHome(tour))
            return nullptr;
        auto page = IntegralTurntableVC::make();
        return tourPush(tour, page) && page->turntableBtn() ? page : nullptr;
    }

    // A tap on the pointer: the sandbox's draw for the user, the spin and its pop-up.
    bool tourWheelSpin(TourRunner& tour)
    {
        auto page = tourWheel(tour);
        return page && tour.tap(page->turntableBtn()) && tour.settle() && page->recordPopBgView();
    }

    // The spin and pop-up of a draw reply of the given sector and prize.
    bool tourWheelResult(TourRunner& tour, int sector, const char* type, const char* amount)
    {
        auto page = tourWheel(tour);
        if (!page)
            return false;
        page->drawReply(Fnd::Json::object({ { "state", "ok" },
            { "data", Fnd::Json::object({ { "reward_id", sector }, { "type", type }, { "amount", amount } }) } }));
        return tour.settle() && page->recordPopBgView();
    }

    bool tourWheelPopUp(TourRunner& tour, const char* type)
    {
        auto page = tourWheel(tour);
        if (!page)
            return false;
        page->showRecordPop(type);
        return tour.settle() && page->recordPopBgView();
    }

    bool tourPrizeRecords(TourRunner& tour)
    {
        auto page = tourWheel(tour);
        if (!page)
            return false;
        page->showRecordView();
        auto records = tour.settle() ? tourTop<WinningRecordVC>(tour) : nullptr;
        return records && !records->recordAry().empty();
    }
    // The points shop over the home tab, demo002 (3000 points) logged in.
    bool tourPointShop(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto shop = PointShopVC::make();
        return tourPush(tour, shop) && !shop->goodsAry.empty();
    }

    // The shop's exchange sheet for a voucher good (coupon_id given) or a membership good (g_id).
    bool tourPointExchange(TourRunner& tour, const char* showState, std::int32_t id)
    {
        while (auto sheet = tour.find(PointExchangeView::staticClassName()))
            sheet->removeFromSuperview();
        auto shop = tourTop<PointShopVC>(tour);
        if (!shop)
            return false;
        for (std::size_t i = 0; i < shop->goodsAry.size(); ++i) {
            const PointModel& good = *shop->goodsAry[i];
            if (good.showState.utf8() == showState && (good.isVip() ? good.g_id : good.coupon_id) == id) {
                shop->didSelectItemAtIndexPath(*shop->pointCollect(), UI::IndexPath::forItem(static_cast<std::int64_t>(i), 0));
                return tour.settle() && tour.find(PointExchangeView::staticClassName());
            }
        }
        return false;
    }
}

namespace {

    // Logged out, a recharge page presented after a closed login (the hand-over marker) stays
    // up with the logged-out header and the promotion strip.
    bool tourRechargeLoggedOut(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tourShowTab(tour, 0))
            return false;
        TempData::setcontrollerdata(Fnd::Json::object({ { AccountFormRows::loginFlagKey, "1" } }));
        auto page = RechargeVC::make();
        page->setBackFlag(Fnd::Str("1"));
        auto navigation = BaseNavVC::make(page);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, true);
        if (!tour.settle() || tourTop<RechargeVC>(tour) != page)
            return false;
        // As a configuration reply that arrives after the session ended binds it.
        page->updateUI();
        return tour.settle() && !page->tipsView()->isHidden();
    }

    // The logged-in user's recharge page, presented by the recharge tab.
    std::shared_ptr<RechargeVC> tourRecharge(TourRunner& tour)
    {
        if (auto page = tourTop<RechargeVC>(tour))
            return page;
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return nullptr;
        // The tab bar shows on the tab's root screen.
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        tour.tapTab(KBTabbarController::rechargeIndex);
        tour.settle();
        return tourTop<RechargeVC>(tour);
    }

    bool tourRechargeLoggedIn(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        return page && !page->payTypeButton(0)->isHidden();
    }

    // The Razer Gold sub-channel sheet.
    bool tourRechargeChannels(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        if (!page || !tour.tap(page->payTypeButton(5)) || !tour.settle())
            return false;
        return !page->channelSheet()->isHidden();
    }

    // The payment-day sheet, from the recommended card's corner tag.
    bool tourRechargePaymentDay(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        if (!page)
            return false;
        page->closePayTypeView();
        tour.settle();
        page->activityTipClick();
        return tour.settle() && page->paymentDateView() && !page->paymentDateView()->isHidden();
    }

    // The membership pages that no screen opens, shown directly: the trial page pushed over
    // the home tab.
    bool tourVipTrial(TourRunner& tour)
    {
        while (auto view = tour.find(VipDownSteadySignAppView::staticClassName()))
            view->removeFromSuperview();
        if (!tourBackToTabs(tour) || !tourShowTab(tour, 0))
            return false;
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        tour.settle();
        return tourPush(tour, VipTrialVC::make());
    }

    // The fifth benefit's detail pop-up.
    bool tourVipTrialBenefit(TourRunner& tour)
    {
        auto page = tourTop<VipTrialVC>(tour);
        return page && tour.tap(page->benefitButton(4)) && tour.settle() && page->infoView();
    }

    // "立即试用" grants the demo user's trial: the page goes back under the pop-up.
    bool tourVipTrialGranted(TourRunner& tour)
    {
        auto page = tourTop<VipTrialVC>(tour);
        if (!page)
            return false;
        page->closeInfoView();
        return tour.tap(page->trialButton()) && tour.settle() && tour.find(VipSuccessView::staticClassName());
    }

    // The trial-ended pop-up over the tab bar, preset with the 90-day term.
    bool tourVipTrialEnded(TourRunner& tour)
    {
        while (auto view = tour.find(VipSuccessView::staticClassName()))
            view->removeFromSuperview();
        auto popUp = VipFreeView::make(UI::Screen::main().bounds());
        popUp->setPayType(Fnd::Str("4"), Fnd::Str("68"), Fnd::Str("322"), { "2", "3", "5", "4" });
        tour.rootTabs()->view()->addSubview(popUp);
        return tour.settle() && tour.find(VipFreeView::staticClassName());
    }

    // The task page with the demo user's daily tasks.
    bool tourVipTasks(TourRunner& tour)
    {
        while (auto view = tour.find(VipFreeView::staticClassName()))
            view->removeFromSuperview();
        auto page = ZRUserGetVipVC::make();
        return tourPush(tour, page) && page->contentView(1);
    }

    // The older novice task page of the logged-in demo002 under its points header.
    bool tourNoviceTasks(TourRunner& tour)
    {
        auto page = NoviceTaskVC::make();
        return tourPush(tour, page) && page->taskView();
    }

    // The guide of its BT task, shown a second into its count-down (opened directly: the task
    // may be done already in a demo folder used before).
    bool tourNoviceGuide(TourRunner& tour)
    {
        auto page = tourTop<NoviceTaskVC>(tour);
        if (!page)
            return false;
        page->addTaskView(4);
        return tour.advance(1) && tour.settle() && tour.find(NoviceTaskView::staticClassName());
    }

    // The rookie tasks of the logged-in demo002 (one claimed, one to claim) over the first tab's
    // root, the guide closed.
    bool tourRookieTasks(TourRunner& tour)
    {
        while (auto guide = std::dynamic_pointer_cast<NoviceTaskView>(tour.find(NoviceTaskView::staticClassName())))
            guide->closeView();
        auto top = tour.topViewController();
        if (auto navigation = top ? top->navigationController() : nullptr)
            navigation->popToRootViewController(false);
        auto page = ZRRookieTaskVC::make();
        return tour.settle() && tourPush(tour, page) && page->contentView(4);
    }

    // The sheet about BT games, slid up directly (its task may be done already in a demo folder
    // used before, when its pill claims instead).
    bool tourRookieBtSheet(TourRunner& tour)
    {
        auto page = tourTop<ZRRookieTaskVC>(tour);
        if (!page)
            return false;
        page->addBtTipView();
        return tour.settle() && page->btSheet();
    }

    // The daily tasks pushed over the rookie page (its sheet goes as it disappears).
    bool tourDailyTasks(TourRunner& tour)
    {
        auto page = ZRDailyTaskVC::make();
        return tourPush(tour, page) && page->contentView(2);
    }

    // A daily task's pill slides up its tip.
    bool tourDailyTipSheet(TourRunner& tour)
    {
        auto page = tourTop<ZRDailyTaskVC>(tour);
        return page && tour.tap(page->pillButton(0)) && tour.settle() && page->tipSheet();
    }

    // The purchase card's pill opens the pay-type chooser.
    bool tourVipPayTypes(TourRunner& tour)
    {
        auto page = tourTop<ZRUserGetVipVC>(tour);
        return page && tour.tap(page->pillButton(1)) && tour.settle() && tour.find(ZRUserGetVipChoseTypeView::staticClassName());
    }

    // Its "MyCard" row opens the MyCard sheet.
    bool tourVipMyCardSheet(TourRunner& tour)
    {
        auto chooser = std::dynamic_pointer_cast<ZRUserGetVipChoseTypeView>(tour.find(ZRUserGetVipChoseTypeView::staticClassName()));
        if (!chooser)
            return false;
        auto cell = chooser->payTypeTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(3, 0));
        return cell && tour.tap(cell) && tour.settle() && tour.find(ZRUserGetVipChoseTypeView_1::staticClassName());
    }

}

namespace {

    // My vouchers of a sandbox user pushed over the home tab, on the tab of that button (null:
    // the unused tab it opens on).
    bool tourMyVouchers(TourRunner& tour, const char* name, const char* password,
        std::shared_ptr<UI::Button> const& (MyCouponVC::*tab)() const)
    {
        for (const char* view : { VipSuccessView::staticClassName(), CouponUesActionView::staticClassName() }) {
            while (auto found = tour.find(view))
                found->removeFromSuperview();
        }
        auto page = tourTop<MyCouponVC>(tour);
        if (!page) {
            if (!tourLogInAtHome(tour, name, password))
                return false;
            page = MyCouponVC::make();
            if (!tourPush(tour, page))
                return false;
        }
        if (tab && (!tour.tap(((*page).*tab)()) || !tour.settle()))
            return false;
        return !page->couponAry.empty();
    }

    // The use sheet of the general voucher of the unused tab.
    bool tourVoucherUseSheet(TourRunner& tour)
    {
        if (!tourMyVouchers(tour, "demo001", "demo123", &MyCouponVC::unusedBtn))
            return false;
        auto page = tourTop<MyCouponVC>(tour);
        for (const auto& card : page->couponAry) {
            if (card->isGeneral()) {
                page->to_useAction(card);
                return tour.settle() && tour.find(CouponUesActionView::staticClassName());
            }
        }
        return false;
    }

    // The sheet's range line presents the excluded games.
    bool tourExcludedGames(TourRunner& tour)
    {
        auto sheet = std::dynamic_pointer_cast<CouponUesActionView>(tour.find(CouponUesActionView::staticClassName()));
        if (!sheet || !tour.tap(sheet->rangeLabel()) || !tour.settle())
            return false;
        auto games = tourTop<UnusedVouchersGameVC>(tour);
        return games && !games->gameList().empty();
    }

    // A user without vouchers: the empty picture.
    bool tourMyVouchersEmpty(TourRunner& tour)
    {
        if (auto games = tourTop<UnusedVouchersGameVC>(tour)) {
            games->back();
            tour.settle();
        }
        while (auto found = tour.find(CouponUesActionView::staticClassName()))
            found->removeFromSuperview();
        if (!tourLogInAtHome(tour, "demo003", "demo789"))
            return false;
        auto page = MyCouponVC::make();
        return tourPush(tour, page) && page->couponAry.empty() && page->noneImg() && !page->noneImg()->isHidden();
    }

    // The first-run consent over the tab bar, shown again as on a first start.
    bool tourConsent(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tour.rootTabs())
            return false;
        tour.rootTabs()->view()->addSubview(PersonalInfoGuidePopView::make(UI::Screen::main().bounds()));
        return tour.settle() && tour.find(PersonalInfoGuidePopView::staticClassName()) != nullptr;
    }

    // Personal information of demo001, pushed directly (the rookie-task page leads there).
    bool tourPersonInfo(TourRunner& tour)
    {
        while (auto consent = tour.find(PersonalInfoGuidePopView::staticClassName()))
            consent->removeFromSuperview();
        if (!tourLogInAtHome(tour, "demo001", "demo123"))
            return false;
        auto page = PersonInfoVC::make();
        return tourPush(tour, page) && page->safeAry.size() == 4;
    }

    // The settings page over personal information.
    bool tourSettings(TourRunner& tour)
    {
        auto page = SettingVC::make();
        return tourPush(tour, page) && page->setAry.size() == 5;
    }

    // The gift-code exchanges of demo002, pushed directly (no screen opens the page yet).
    bool tourGiftCodeRecords(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = ExchangeRecordsVC::make();
        return tourPush(tour, page) && !page->recordAry.empty();
    }


    // demo002 with two favourites and a claimed gift (as the detail pages make them), on my games
    // (showType 0) or my gifts (1).
    // The trade records of a demo user on one tab (0 all, 1 bought, 2 on sale, 3 sold).
    bool tourTradeRecords(TourRunner& tour, const char* name, const char* password, std::int64_t tab)
    {
        if (!tourLogInAtHome(tour, name, password))
            return false;
        auto page = TradeRecordVC::make();
        if (!tourPush(tour, page))
            return false;
        if (tab > 0) {
            page->btnClick(TradeRecordVC::firstTabTag + tab);
            if (!tour.settle())
                return false;
        }
        return !page->recordAry.empty();
    }

    bool tourMyGames(TourRunner& tour, std::int32_t showType)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto ignore = [](Fnd::Json&&) {};
        auto ignoreFailure = [](const HTTPError&) {};
        for (const char* gameid : { "101", "202" })
            GameApi::userCollectGame(Fnd::Str(gameid), 1, ignore, ignore, ignoreFailure);
        GameApi::getGift(Fnd::Str("1003"), ignore, ignore, ignoreFailure);
        if (!tour.settle())
            return false;
        auto centre = MyInfoCenterVC::make();
        centre->setShowType(showType);
        if (!tourPush(tour, centre))
            return false;
        tour.settle();
        return showType == 0 ? !centre->myGameVC->gameAry.empty() : !centre->myGiftVC->giftAry.empty();
    }

    // demo002's footprints: the games it opened.
    bool tourFootprints(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto tracks = MyTrackVC::make();
        return tourPush(tour, tracks) && !tracks->gameAry.empty();
    }

    // A page pushed for the logged-in `name` (demo001 / demo123, demo002 / demo456).
    template<class Screen>
    std::shared_ptr<Screen> tourPageOf(TourRunner& tour, const char* name, const char* password, std::shared_ptr<Screen> page)
    {
        if (!tourLogInAtHome(tour, name, password) || !tourPush(tour, page))
            return nullptr;
        return page;
    }

    // "My questions and answers" of demo002, on the questions (0) or the answers (1).
    bool tourMyQuestions(TourRunner& tour, std::int32_t type)
    {
        auto lists = MyAskQuestionVC::make();
        lists->setUid(10002);
        lists->setType(type);
        return tourPageOf(tour, "demo002", "demo456", lists) && lists->showType == (type ? 1 : 2);
    }

    // The community homepage seen by demo002: its own (0) or another user's.
    bool tourUserHomepage(TourRunner& tour, std::int32_t userId)
    {
        auto home = UserHomepageVC::make();
        home->setUser_id(userId);
        return tourPageOf(tour, "demo002", "demo456", home) && !home->stepAry.empty();
    }

    // The account-trade market from the home tab; with `menu`, its listing-type menu open.
    bool tourTradeMarket(TourRunner& tour, bool menu)
    {
        if (!tourHome(tour))
            return false;
        auto market = TradeVC::make();
        if (!tourPush(tour, market) || market->goodsAry.empty())
            return false;
        if (!menu)
            return true;
        return tour.tap(market->newestBtn) && tour.settle() && market->tradeTypeView;
    }

    // A trade page pushed from the home tab.
    template<class Screen>
    bool tourTradePage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        return tourPush(tour, Screen::make());
    }

    // demo001's recycling page with the SMS pop-up of its first sub-account, a second into the
    // code's count-down.
    bool tourRecycling(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo001", "demo123"))
            return false;
        auto page = RecycleVC::make();
        if (!tourPush(tour, page) || page->accAry.empty())
            return false;
        page->didSelectRowAtIndexPath(*page->tableView(), UI::IndexPath::forRow(0, 0));
        auto tip = std::dynamic_pointer_cast<RecycleTipView>(tour.find(RecycleTipView::staticClassName()));
        if (!tip)
            return false;
        tip->getCode();
        return tour.settle() && tour.advance(1);
    }

    // demo001's recycle records, with the pop-up of the step before closed.
    bool tourRecycleRecords(TourRunner& tour)
    {
        while (auto tip = std::dynamic_pointer_cast<RecycleTipView>(tour.find(RecycleTipView::staticClassName())))
            tip->close();
        auto page = RecycleRecordVC::make();
        return tourPush(tour, page) && !page->dataAry().empty();
    }

    // 星河战纪's questions and answers with the tip pop-up over them, as demo002.
    bool tourQuestionList(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto list = AskQuestionVC::make();
        list->setGameid("101");
        if (!tourPush(tour, list) || list->dataAry().empty())
            return false;
        list->to_wdTip();
        return tour.settle() && tour.find(AskQuestionTipView::staticClassName());
    }

    // The write-question form with a question typed, the keyboard down again.
    bool tourWriteQuestion(TourRunner& tour)
    {
        while (auto tip = std::dynamic_pointer_cast<AskQuestionTipView>(tour.find(AskQuestionTipView::staticClassName())))
            tip->close();
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = WriteQuestionVC::make();
        page->setGameid("101");
        if (!tourPush(tour, page))
            return false;
        page->contentText->insertText("新手开荒阶段，金币应该优先用在哪里？");
        return page->contentText->resignFirstResponder() && tour.settle();
    }

    // demo002's question 7103 seen by its asker ("是的") or by demo001 (the visitor's bar).
    bool tourQuestionDetail(TourRunner& tour, bool owner)
    {
        if (!tourLogInAtHome(tour, owner ? "demo002" : "demo001", owner ? "demo456" : "demo123"))
            return false;
        auto page = AskQuestionDetailVC::make();
        page->setQid(7103);
        return tourPush(tour, page) && !page->ansAry.empty() && page->downView;
    }

    // The rebate pages of demo002 (five claimable recharge days in two games).
    bool tourRebateAsDemo002(TourRunner& tour)
    {
        return tourLogInAtHome(tour, "demo002", "demo456");
    }

    bool tourRebateEntry(TourRunner& tour)
    {
        if (!tourRebateAsDemo002(tour))
            return false;
        auto page = ChooseApplyGameTypeVC::make();
        return tourPush(tour, page) && !page->m_frameAryData.empty();
    }

    // The eligible games of BT games (type 1), or of H5 games (3), where demo002 has none.
    std::shared_ptr<BTCanApplyGameVC> tourRebateGames(TourRunner& tour, int gameType)
    {
        if (!tourRebateAsDemo002(tour))
            return nullptr;
        auto page = BTCanApplyGameVC::make();
        page->setGame_type(gameType);
        return tourPush(tour, page) ? page : nullptr;
    }

    bool tourRebateOlderList(TourRunner& tour)
    {
        if (!tourRebateAsDemo002(tour))
            return false;
        auto page = ApplyGameVC::make();
        return tourPush(tour, page) && page->m_my_rebateArray.size() > ApplyGameVC::foldedGames;
    }

    // The form of the second BT day, with the server history picker (one entry chosen), or with
    // its item-reward wish form open.
    bool tourRebateForm(TourRunner& tour, bool wish)
    {
        auto games = tourRebateGames(tour, 1);
        if (!games || games->gameAry.size() < 2)
            return false;
        auto form = ApplyPrizeVC::make();
        form->setApplyModel(games->gameAry[1]);
        if (!tourPush(tour, form))
            return false;
        if (wish) {
            if (!tour.tap(form->propText) || !tour.settle())
                return false;
            auto page = tourTop<WritePropVC>(tour);
            // The keyboard goes down so that no later step starts with it.
            return page && tour.input().insertText("屠龙刀一把") && page->contentText->resignFirstResponder() && tour.settle();
        }
        if (!tour.tap(form->historyBtn) || !tour.settle())
            return false;
        auto picker = std::dynamic_pointer_cast<HistoryView>(tour.find(HistoryView::staticClassName()));
        if (!picker)
            return false;
        picker->btnClick(1000);
        return tour.settle();
    }

    // Game transfer as demo002 (two applications, 1305 points) or demo001 (none).
    template<class Page>
    std::shared_ptr<Page> tourTransfer(TourRunner& tour, std::shared_ptr<Page> page, bool demo002 = true)
    {
        const bool loggedIn = demo002 ? tourLogInAtHome(tour, "demo002", "demo456") : tourLogInAtHome(tour, "demo001", "demo123");
        return loggedIn && tourPush(tour, page) ? page : nullptr;
    }

    bool tourTransferPage(TourRunner& tour, bool demo002)
    {
        auto page = tourTransfer(tour, MoveGameVC::make(), demo002);
        return page && !page->canMoveGameAry.empty() && page->myMoveGameAry.empty() != demo002;
    }

    bool tourTransferDetail(TourRunner& tour)
    {
        auto page = MoveGameDetailVC::make();
        page->setGameid(Fnd::Str("102"));
        return tourTransfer(tour, page) && !page->applyAry.empty();
    }

    // The form of the first level of 龙渊剑歌 with the sub-account chooser open.
    bool tourTransferForm(TourRunner& tour)
    {
        auto form = ApplyMoveVC::make();
        form->setIndex_id(Fnd::Str("1"));
        if (!tourTransfer(tour, form) || !form->moreBtn || !tour.tap(form->moreBtn) || !tour.settle())
            return false;
        return tour.find(MoveGameSubAccountView::staticClassName()) != nullptr;
    }

    // Application 1 rewards a code, application 2 is paid out later.
    bool tourTransferApplication(TourRunner& tour, const char* indexId)
    {
        auto page = ApplyMoveSuccessVC::make();
        page->setIndex_id(Fnd::Str(indexId));
        return tourTransfer(tour, page) && page->headerView;
    }

    bool tourTransferRecord(TourRunner& tour)
    {
        auto page = tourTransfer(tour, MovePointDetailVC::make());
        return page && !page->pointAry.empty();
    }

    // The Me tab logged out, with the repair tool its first build offers closed.
    bool tourMeLoggedOut(TourRunner& tour)
    {
        if (!tourShowTab(tour, 4))
            return false;
        while (auto offer = tour.find(InstallToolView::staticClassName()))
            offer->removeFromSuperview();
        return tour.settle() && tourTop<UserCenterVC>(tour) != nullptr;
    }

    // The Me tab with its navigation stack emptied and no exchange card over it.
    std::shared_ptr<UserCenterVC> tourMeTab(TourRunner& tour)
    {
        // The card of the step before lies over the tab bar.
        if (auto shown = tourTop<UserCenterVC>(tour))
            shown->closeExchangePopup();
        if (!tourBackToTabs(tour))
            return nullptr;
        auto tabs = tour.rootTabs();
        if (!tabs || (tabs->selectedIndex() != 4 && !tourShowTab(tour, 4)))
            return nullptr;
        auto top = tour.topViewController();
        if (auto navigation = top ? top->navigationController() : nullptr) {
            navigation->popToRootViewController(false);
            tour.settle();
        }
        tourRemoveHomePopUps(tour);
        auto page = tourTop<UserCenterVC>(tour);
        if (page) {
            page->closeExchangePopup();
            page->m_exchangeCodeText->resignFirstResponder();
        }
        return page;
    }

    // demo001's listing 710 as the detail page hands it to the purchase pages.
    std::shared_ptr<GoodsModel> tourListing()
    {
        auto goods = GoodsModel::make();
        goods->gid = 710;
        goods->goods_price = 100;
        goods->gameid = Fnd::Str("101");
        goods->gamename = Fnd::Str("星河战纪");
        goods->goods_title = Fnd::Str("星河战纪 满V战舰号 送坐骑");
        return goods;
    }

    // demo002's purchase page of listing 710 with MyCard, Alipay and Razer Gold, pushed on the
    // home tab; `showAlert` 1 lays the rules over it.
    std::shared_ptr<TradeBuyGoodsVC> tourPurchase(TourRunner& tour, int showAlert)
    {
        // On the home tab first: a login over the Me tab brings its pop-up back over the tab bar.
        if (!tourHome(tour) || !tourLogInAtHome(tour, "demo002", "demo456"))
            return nullptr;
        AppDelegate::shared().tradePaySort = Fnd::Json::array({ "4", "2", "7" });
        auto page = TradeBuyGoodsVC::make();
        page->goodsModel = tourListing();
        page->is_showAlert = showAlert;
        return tourPush(tour, page) ? page : nullptr;
    }

    // The purchase page with Razer Gold's currency sheet open.
    bool tourPurchaseCurrencySheet(TourRunner& tour)
    {
        auto page = tourPurchase(tour, 0);
        if (!page || page->payButtons().size() < 3 || !tour.tap(page->payButtons()[2]) || !tour.advance(1))
            return false;
        return !page->currencyCodeView()->isHidden();
    }

    // The purchase rules over the purchase page, ticked.
    bool tourPurchaseRules(TourRunner& tour)
    {
        auto page = tourPurchase(tour, 1);
        auto rules = page ? std::dynamic_pointer_cast<TradeRuleView2>(page->ruleView()) : nullptr;
        return rules && tour.tap(rules->tickBtn()) && tour.settle() && rules->tickBtn()->isSelected();
    }

    // The success page after buying listing 710; its "返回" closes it.
    bool tourPurchaseSuccess(TourRunner& tour)
    {
        if (!tourHome(tour) || !tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = TradeBuyGoodsSuccessVC::make();
        page->setGoodsModel(tourListing());
        return tourPush(tour, page) && page->backBtn();
    }

    // Trade search with five games in its history.
    bool tourTradeSearch(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        {
            DBHelper db;
            for (const char* name : { "九州仙缘", "龙渊剑歌", "苍穹之翼", "星河战纪", "剑侠情缘" })
                db.insertSearchTradeRecord(Fnd::Str(name), Fnd::Str("101"));
        }
        auto page = TradeSearchVC::make();
        page->setChooseGameClick([](const Fnd::Str&, const Fnd::Str&) { });
        return tourPush(tour, page) && page->chipArea()->subviews().size() >= 5;
    }

    bool tourScript(TourRunner& tour, bool traditional)
    {
        if (LanguageManage::usesTraditionalCharacters() == traditional)
            return true;
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(traditional ? "zh-Hant" : "zh-Hans"));
        Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
        // The rebuilt tab bar starts on home, whose pop-ups come again.
        return tour.settle() && tourHome(tour) != nullptr && tourClosePopUps(tour) && tourHome(tour) != nullptr;
    }

    // The Me tab of demo002 (a PLUS member), in simplified or traditional characters.
    bool tourMeLoggedIn(TourRunner& tour, bool traditional)
    {
        if (!tourScript(tour, traditional))
            return false;
        // A fresh session of demo002 (the steps before may have ended theirs).
        if (!traditional && !tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        page->getUserInfo();
        return tour.settle() && page->userModel;
    }

    // The result card of a gift code typed into the Me tab's box.
    bool tourGiftCodeCard(TourRunner& tour, const char* code)
    {
        if (!tourScript(tour, false))
            return false;
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        page->m_exchangeCodeText->setText(Fnd::Str(code));
        page->codeExchange();
        return tour.settle() && page->m_exchangeView;
    }

    // The older "my" panel of demo002, laid directly over the tab bar (no screen shows it).
    bool tourOlderPanel(TourRunner& tour)
    {
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        auto panel = CenterView::make(UI::Screen::main().bounds());
        tour.rootTabs()->view()->addSubview(panel);
        return tour.settle() && panel->userModel != nullptr;
    }


    // demo002 on the detail of comment 3112 (pictures and replies seeded), its reply bar raised.
    bool tourCommentDetail(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto detail = CommentDetailVC::make();
        detail->setCid(Fnd::Str("3112"));
        if (!tourPush(tour, detail) || !detail->commentNewModel || detail->replyAry.empty())
            return false;
        detail->replyToComment();
        detail->replyText->insertText("说得很详细，谢谢分享");
        return tour.settle() && !detail->downView->isHidden();
    }

    // The write-comment screen of game 102 with two pictures, presented over the tabs.
    bool tourWriteComment(TourRunner& tour)
    {
        if (auto detail = tourTop<CommentDetailVC>(tour))
            detail->fingerTapped();
        if (!tourBackToTabs(tour))
            return false;
        auto write = WriteCommentVC::make();
        write->setGamename(Fnd::Str("侠客行"));
        write->setGameid(Fnd::Str("102"));
        auto navigation = BaseNavVC::make(write);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, true);
        if (!tour.settle())
            return false;
        auto& picker = Svc::PhotoPickerStandIn::shared();
        picker.setLibrary({ { "comment-shot-1", UI::Image::named("bt_place_horizon"), false },
            { "comment-shot-2", UI::Image::named("bt_place_head"), false } });
        picker.setChoice({ "comment-shot-1", "comment-shot-2" });
        write->pickerView->pushImagePickerController();
        if (!tour.settle())
            return false;
        write->contentText->insertText("轻功跑图很流畅，门派任务奖励丰富，适合每天上线玩一会儿。");
        return tour.settle() && write->pickerView->selectedPhotos.size() == 2;
    }

    // demo002's own comments, the refused one among them, pushed over the home tab.
    bool tourMyComments(TourRunner& tour)
    {
        if (auto write = tourTop<WriteCommentVC>(tour)) {
            write->contentText->resignFirstResponder();
            write->dismissViewController(false);
            tour.settle();
        }
        if (!tourBackToTabs(tour) || !tourHome(tour))
            return false;
        auto mine = MyCommentVC::make();
        mine->setUid(10002);
        if (!tourPush(tour, mine))
            return false;
        for (const auto& comment : mine->commentAry)
            if (comment->verify_status == -1)
                return true;
        return false;
    }

    // The selling overlays left on the navigation views.
    void tourRemoveSellOverlays(TourRunner& tour)
    {
        for (const char* overlay : { TradeRuleView1::staticClassName(), TradeContainSellView::staticClassName(),
                 TradeChooseGameTipView::staticClassName() }) {
            while (auto found = tour.find(overlay))
                found->removeFromSuperview();
        }
    }

    // demo001's new selling form under its rules notice.
    bool tourSellRules(TourRunner& tour)
    {
        tourRemoveSellOverlays(tour);
        if (!tourLogInAtHome(tour, "demo001", "demo123") || !tourPush(tour, TradeSellAccountVC::make()))
            return false;
        return tour.find(TradeRuleView1::staticClassName()) != nullptr;
    }

    // The notice ticked and closed, the game field opens the game chooser.
    bool tourSellGameChooser(TourRunner& tour)
    {
        auto notice = std::dynamic_pointer_cast<TradeRuleView1>(tour.find(TradeRuleView1::staticClassName()));
        auto form = tourTop<TradeSellAccountVC>(tour);
        if (!notice || !form || !tour.tap(notice->tickBtn()) || !tour.tap(notice->knowBtn()) || !tour.settle())
            return false;
        if (!tour.tap(form->gameText) || !tour.settle())
            return false;
        auto chooser = tourTop<TradeChooseGameVC>(tour);
        return chooser && !chooser->gameAry.empty();
    }

    bool tourSellGameNotice(TourRunner& tour)
    {
        auto chooser = tourTop<TradeChooseGameVC>(tour);
        if (!chooser)
            return false;
        chooser->showTip();
        return tour.settle() && tour.find(TradeChooseGameTipView::staticClassName());
    }

    // The first game's sub-accounts, the first one ticked.
    bool tourSellSubAccountChooser(TourRunner& tour)
    {
        auto tip = std::dynamic_pointer_cast<TradeChooseGameTipView>(tour.find(TradeChooseGameTipView::staticClassName()));
        auto chooser = tourTop<TradeChooseGameVC>(tour);
        if (!tip || !chooser)
            return false;
        tip->knowClick();
        chooser->gameTable->layoutIfNeeded();
        if (!tour.tap(chooser->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))) || !tour.settle())
            return false;
        auto accounts = tourTop<TradeChooseSubAccountVC>(tour);
        if (!accounts || accounts->accAry.empty())
            return false;
        accounts->accTable->layoutIfNeeded();
        return tour.tap(accounts->accTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))) && accounts->chosedAccount;
    }

    // Confirmed: the form with its game and sub-account, filled in, three screenshots picked.
    bool tourSellForm(TourRunner& tour)
    {
        auto accounts = tourTop<TradeChooseSubAccountVC>(tour);
        if (!accounts || !tour.tap(accounts->containBtn()) || !tour.settle())
            return false;
        auto form = tourTop<TradeSellAccountVC>(tour);
        if (!form || !form->choseAccountModel || !tourType(tour, form->serverText, "双线3服") || !tourType(tour, form->priceText, "100"))
            return false;
        form->priceText->resignFirstResponder();
        form->titleText->setText(Fnd::Str("星河战纪 满级号 送坐骑"));
        form->desText->setText(Fnd::Str("战舰全满级，资源很多，适合直接上手。"));
        form->passwordText->setText(Fnd::Str("ck2026"));
        auto& picker = Svc::PhotoPickerStandIn::shared();
        picker.setLibrary({ { "shot-1", UI::Image::named("bt_place_horizon"), false }, { "shot-2", UI::Image::named("bt_place_head"), false },
            { "shot-3", UI::Image::named("bt_place_horizon"), false } });
        picker.setChoice({ "shot-1", "shot-2", "shot-3" });
        form->pickerView->pushImagePickerController();
        return tour.settle() && form->pickerView->selectedPhotos.size() == 3;
    }

    // The description's editor.
    bool tourSellEditor(TourRunner& tour)
    {
        auto form = tourTop<TradeSellAccountVC>(tour);
        if (!form || !tour.tap(form->desText) || !tour.settle())
            return false;
        return tourTop<TradeSetGoodsTitleOrDesVC>(tour) != nullptr;
    }

    // Back on the form, the submit shows the confirmation, ticked, a password typed.
    bool tourSellConfirmation(TourRunner& tour)
    {
        auto editor = tourTop<TradeSetGoodsTitleOrDesVC>(tour);
        if (!editor)
            return false;
        editor->saveContent();
        if (!tour.settle())
            return false;
        auto form = tourTop<TradeSellAccountVC>(tour);
        if (!form)
            return false;
        form->containSellAccount();
        if (!tour.settle())
            return false;
        auto confirm = std::dynamic_pointer_cast<TradeContainSellView>(tour.find(TradeContainSellView::staticClassName()));
        return confirm && tour.tap(confirm->tickBtn()) && tourType(tour, confirm->codeText(), "demo123");
    }

    // demo001's listing 710 in edit mode: game and sub-account fixed, its uploaded pictures.
    bool tourSellFormEdit(TourRunner& tour)
    {
        tourRemoveSellOverlays(tour);
        if (!tourHome(tour))
            return false;
        auto form = TradeSellAccountVC::make();
        form->setType(Fnd::Str("modify"));
        form->setGid(710);
        return tourPush(tour, form) && tour.settle();
    }

}

namespace {

    // A listing's detail page over the home tab for a logged-in user.
    std::shared_ptr<TradeGoodsDetailVC> tourTradeDetail(TourRunner& tour, const char* name, const char* password, std::int32_t gid)
    {
        // Back on the home tab first: the step before may have left another tab selected.
        if (!tourHome(tour) || !tourLogInAtHome(tour, name, password))
            return nullptr;
        auto page = TradeGoodsDetailVC::make();
        page->gid = gid;
        if (!tourPush(tour, page) || !page->goodsModel || !page->downView)
            return nullptr;
        return page;
    }

    // demo001's price sheet over its listing at 100, the keyboard up.
    bool tourTradePriceSheet(TourRunner& tour)
    {
        auto page = tourTradeDetail(tour, "demo001", "demo123", 760);
        if (!page)
            return false;
        page->modifyPrice();
        return tour.settle() && page->priceView && page->priceView->priceText->isFirstResponder();
    }

    // The use description page, as the buyer's "如何使用" opens it.
    bool tourTradeUseDescription(TourRunner& tour)
    {
        auto page = tourTradeDetail(tour, "demo002", "demo456", 715);
        if (!page)
            return false;
        page->to_description();
        return tour.settle() && std::dynamic_pointer_cast<TradeUseDescriptionVC>(tour.topViewController());
    }

}

namespace {

    // demo004's rebate records (data/83-rebate-samples.sql: one application per state),
    // pushed over the home tab as the rebate lists' records button pushes them.
    std::shared_ptr<ApplyRecordVC> tourRebateRecords(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo004", "demo246"))
            return nullptr;
        auto records = ApplyRecordVC::make();
        records->setGame_type(1);
        if (!tourPush(tour, records) || records->applyAry.empty())
            return nullptr;
        return records;
    }

    // The detail of demo004's application in `status`, opened from the records.
    std::shared_ptr<ApplySuccessVC> tourRebateDetail(TourRunner& tour, std::int32_t status)
    {
        auto records = tourRebateRecords(tour);
        if (!records)
            return nullptr;
        for (const auto& record : records->applyAry) {
            if (record->status != status)
                continue;
            auto detail = ApplySuccessVC::make();
            detail->setAid(record->apply_id);
            std::weak_ptr<ApplyRecordVC> weak = records;
            detail->setCancelApplyClick([weak] {
                if (auto owner = weak.lock())
                    owner->getDetail();
            });
            if (tourPush(tour, detail) && detail->applyModel)
                return detail;
        }
        return nullptr;
    }

    // The waiting application's withdrawal sheet with its second reason ticked.
    bool tourRebateWithdrawal(TourRunner& tour)
    {
        auto detail = tourRebateDetail(tour, 1);
        if (!detail)
            return false;
        detail->cancelApply();
        if (!tour.settle() || !detail->cancelView || detail->cancelView->rows().size() < 2)
            return false;
        return tour.tap(detail->cancelView->rows()[1]) && tour.settle() && detail->cancelView->rows()[1]->is_choosed() == 1;
    }

    // The sheet confirmed: the records again, the application now withdrawn.
    bool tourRebateWithdrawn(TourRunner& tour)
    {
        auto detail = std::dynamic_pointer_cast<ApplySuccessVC>(tour.topViewController());
        if (!detail || !detail->cancelView)
            return false;
        if (!tour.tap(detail->cancelView->confirmBtn()) || !tour.settle())
            return false;
        auto records = std::dynamic_pointer_cast<ApplyRecordVC>(tour.topViewController());
        if (!records)
            return false;
        for (const auto& record : records->applyAry)
            if (record->status == -1)
                return true;
        return false;
    }

    // The detail's FAQ card over the accepted application.
    bool tourRebateFaq(TourRunner& tour)
    {
        auto detail = tourRebateDetail(tour, 10);
        return detail && RebateQuestionView::showOver(detail->navigationController()) && tour.settle();
    }

    // Its fifth question: the help page on the questions, row 4 at the top.
    bool tourRebateHelp(TourRunner& tour)
    {
        auto card = std::dynamic_pointer_cast<RebateQuestionView>(tour.find(RebateQuestionView::staticClassName()));
        if (!card)
            return false;
        auto row = card->listScroll()->viewWithTag(104);
        if (!row || !tour.tap(row) || !tour.advance(1))
            return false;
        auto help = std::dynamic_pointer_cast<BTRebateHelpVC>(tour.topViewController());
        return help && help->showRow == 4;
    }

    // The rebate block of 星河战纪's detail page scrolled into view, folded or unfolded.
    bool tourRebateBlock(TourRunner& tour, bool unfolded)
    {
        auto page = tourGameDetail(tour, "101", 0);
        if (!page)
            return false;
        std::shared_ptr<RebateView> block;
        std::function<void(const std::shared_ptr<UI::View>&)> look = [&](const std::shared_ptr<UI::View>& view) {
            for (const auto& child : view->subviews()) {
                if (!block)
                    block = std::dynamic_pointer_cast<RebateView>(child);
                if (!block)
                    look(child);
            }
        };
        look(page->view());
        if (!block || block->isHidden())
            return false;
        // A finger drags the page until the block's button is in the middle of the screen.
        const double height = UI::Screen::main().height();
        const Gfx::Point start { UI::Screen::main().width() / 2, height / 2 };
        for (int drag = 0; drag < 12; ++drag) {
            const double y = block->moreBtn()->convertPointTo({ 0, 10 }, nullptr).y;
            if (y > height * 0.35 && y < height * 0.65)
                break;
            const double distance = std::clamp(y - height / 2, -height * 0.3, height * 0.3);
            tour.input().touchDown(start);
            for (int step = 1; step <= 10; ++step) {
                tour.advance(0.05);
                tour.input().touchMove({ start.x, start.y - distance * step / 10 });
            }
            // Held still before lifting: no fling.
            tour.advance(0.5);
            tour.input().touchUp({ start.x, start.y - distance });
            tour.settle();
        }
        if (unfolded && !(tour.tap(block->moreBtn()) && tour.settle()))
            return false;
        return block->moreBtn()->isSelected() == unfolded;
    }

    // The trial banner as the list pages show it: one trial over the full width, three as
    // inset pages with dots.
    bool tourTrialBanners(TourRunner& tour)
    {
        auto page = BaseVC::make();
        if (!tourPush(tour, page))
            return false;
        page->setTitle(Fnd::Str("试玩"));
        const double width = page->view()->bounds().width();
        Fnd::Json trials = Fnd::Json::array();
        for (const auto& [tid, game, title] : { std::tuple { 601, "103", "幻海传说 升到20级" }, std::tuple { 602, "204", "王城争霸 主城5级" },
                 std::tuple { 603, "105", "灵狐物语 完成新手引导" } })
            trials.push_back(Fnd::Json::object({ { "tid", tid }, { "title", title },
                { "pic", "https://" + Fnd::Config::shared().text("web.host") + "/img/banner/" + game + ".png" } }));
        double y = UI::Screen::main().statusBarHeight() + 54;
        for (std::size_t count : { std::size_t(1), std::size_t(3) }) {
            auto banner = TrailPlayView::make({ 0, y, width, count == 1 ? 182.0 : 202.0 });
            Fnd::Json shown = Fnd::Json::array();
            for (std::size_t i = 0; i < count; ++i)
                shown.push_back(trials[i]);
            banner->setTrailAry(shown);
            page->view()->addSubview(banner);
            y = banner->frame().maxY() + 20;
        }
        return tour.settle();
    }

}

namespace {

    // A plain page pushed over the home tab of demo004, with `view` laid over it as its owner
    // would lay it (no screen shows these rebate views).
    bool tourRebateSideView(TourRunner& tour, const std::function<std::shared_ptr<UI::View>(const Gfx::Rect&)>& make)
    {
        if (!tourLogInAtHome(tour, "demo004", "demo246"))
            return false;
        auto page = BaseVC::make();
        if (!tourPush(tour, page))
            return false;
        page->setTitle(Fnd::Str("回馈申请"));
        auto view = make(page->view()->bounds());
        page->view()->addSubview(view);
        return tour.settle();
    }

    bool tourRebateChooser(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) {
            return TrumpetView::initWithFrame(frame,
                Fnd::Json::array({ Fnd::Json::object({ { "username", "zt_demo004_01" } }), Fnd::Json::object({ { "username", "zt_demo004_02" } }),
                    Fnd::Json::object({ { "username", "zt_demo004_03" } }) }));
        });
    }

    bool tourRebateTip(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) { return ApplyTipView::make(frame); });
    }

    bool tourRebateFeedbackForm(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) { return ApplyCheckView::initWithFrame(frame, ApplyModel::make(), 1); });
    }

    bool tourRebateFeedbackReadBack(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) {
            auto model = ApplyModel::make();
            model->fankui_shuoming = Fnd::Str("游戏：星河战纪；区服：江湖2区；角色名：剑影无双；回馈三天未到账，请帮忙核实");
            model->fankui_email = Fnd::Str("demo004@example.com");
            model->fankui_type = Fnd::Str("1");
            return ApplyCheckedView::initWithFrame(frame, model);
        });
    }

    // The FAQ list with its third question open.
    bool tourRebateFaqList(TourRunner& tour)
    {
        std::shared_ptr<FLGuideView> guide;
        const double top = UI::Screen::main().statusBarHeight() + 44;
        if (!tourRebateSideView(tour, [&](const Gfx::Rect& frame) {
                guide = FLGuideView::make({ 0, top, frame.width(), frame.height() - top });
                return guide;
            }))
            return false;
        auto row = guide->guideTable->cellForRowAtIndexPath(UI::IndexPath { 0, 2 });
        return row && tour.tap(row) && tour.settle() && guide->msgAry[2]->isExpand == 1;
    }

    // demo001's pages of activities and sharing, pushed over the home tab.
    template<class Screen>
    std::shared_ptr<Screen> tourActivityPage(TourRunner& tour, std::shared_ptr<Screen> page)
    {
        if (!tourLogInAtHome(tour, "demo001", "demo123") || !tourPush(tour, page))
            return nullptr;
        return page;
    }

    // The invitation page's share panel with the face-to-face QR code.
    bool tourSharePanelQR(TourRunner& tour)
    {
        auto invite = tourActivityPage(tour, InviteVC::make());
        if (!invite || !tour.tap(invite->inviteBtn) || !tour.settle() || !invite->sharePanel.zrView)
            return false;
        invite->sharePanel.zrView->showQRCode();
        return tour.settle() && !invite->sharePanel.zrView->qrBox->isHidden();
    }

}

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        // What the start shows: the privacy consent (first start) or the server's pop-up over home.
        { "launch", [](TourRunner&) { return true; } },
        // Agrees to the consent and closes the server's pop-ups, as a person would.
        { "home", tourClosePopUps },
        { "discover", [](TourRunner& tour) { return tourShowTab(tour, 1); } },
        // The Video tab's first page, with its danmaku flying a few seconds in.
        { "video", [](TourRunner& tour) { return tourShowTab(tour, 2) && tour.advance(7) && tour.settle(); } },
        { "me", tourMeLoggedOut },
        // Logged out, the recharge tab presents the login screen instead.
        { "recharge-tab",
            [](TourRunner& tour) {
                tour.tapTab(KBTabbarController::rechargeIndex);
                tour.settle();
                return tour.rootTabs()->presentedViewController() != nullptr;
            } },
        { "recharge-logged-out", tourRechargeLoggedOut },
        { "app-center",
            [](TourRunner& tour) {
                auto tabs = std::dynamic_pointer_cast<KBTabbarController>(tour.rootTabs());
                if (!tourBackToTabs(tour) || !tourShowTab(tour, 0) || !tabs)
                    return false;
                // The centre button's action.
                tabs->centerBtnClick();
                return tour.settle() && tour.find(AppCenterView::staticClassName()) != nullptr;
            } },
        { "login",
            [](TourRunner& tour) {
                if (auto center
                    = std::dynamic_pointer_cast<AppCenterView>(tour.find(AppCenterView::staticClassName()))) {
                    if (!tour.tap(center->closeButton) || !tour.settle())
                        return false;
                }
                JumpToAppointVC::home_to_login();
                return tour.settle() && (tourTopIs(tour, "LoginVC") || tourTopIs(tour, "MobileRegisterVC"));
            } },
        // The login flow's other screens, reached from the mobile-code screen.
        { "account-login",
            [](TourRunner& tour) {
                if (auto mobile = tourTop<MobileRegisterVC>(tour)) {
                    mobile->to_login();
                    tour.settle();
                }
                return tourTop<LoginVC>(tour) != nullptr;
            } },
        { "register-mobile", [](TourRunner& tour) { return tourPush(tour, RegisterVC::make()); } },
        { "register-username",
            [](TourRunner& tour) {
                tour.input().goBack();
                tour.settle();
                auto mobile = MobileRegisterVC::make();
                if (!tourPush(tour, mobile))
                    return false;
                mobile->to_userLogin();
                return tour.settle() && tourTopIs(tour, "UsernameRegisterVC");
            } },
        // The sandbox's demo user logs in with the account and password.
        { "logged-in",
            [](TourRunner& tour) {
                for (int i = 0; i < 4 && !tourTop<LoginVC>(tour); ++i) {
                    tour.input().goBack();
                    tour.settle();
                }
                auto login = tourTop<LoginVC>(tour);
                if (!login || !tourType(tour, login->accText, "demo001") || !tourType(tour, login->psdText, "demo123"))
                    return false;
                if (!login->tickBtn->isSelected() && !tour.tap(login->tickBtn))
                    return false;
                return tour.tap(login->loginBtn) && tour.settle() && TempData::getuserdata() && tourBackToTabs(tour);
            } },
        { "real-name",
            [](TourRunner& tour) {
                return tourShowTab(tour, 0) && tourPush(tour, VerifyRealNameVC::make());
            } },
        { "cancel-account",
            [](TourRunner& tour) {
                tour.input().goBack();
                return tour.settle() && tourPush(tour, CancelAccountVC::make());
            } },
        { "agreement",
            [](TourRunner& tour) {
                if (!tourBackToTabs(tour))
                    return false;
                JumpToAppointVC::pushVC(ServiceClauseVC::make());
                return tour.settle() && tourTopIs(tour, ServiceClauseVC::staticClassName());
            } },
        // The home tab of the logged-in demo user, its pop-ups, then all of it in traditional characters.
        { "home-tab", tourHomeTab },
        { "coupon-received", tourCouponReceived },
        { "coupon-claimed-before", tourCouponClaimedBefore },
        { "game-vouchers", tourGameVouchers },
        { "new-user-coupons",
            [](TourRunner& tour) { return tourCouponPopUp(tour, ZRPopCouponView_1::make(UI::Screen::main().bounds()), true); } },
        { "verification-coupon",
            [](TourRunner& tour) {
                auto popUp = ZRPopCouponView_2::make(UI::Screen::main().bounds());
                popUp->setAmount(Fnd::Str("5"));
                return tourCouponPopUp(tour, popUp, false);
            } },
        { "signed-edition-coupons",
            [](TourRunner& tour) {
                AppDelegate::shared().vipPopCouponArr = Fnd::Json::array({ "5", "10", "20" });
                return tourCouponPopUp(tour, SignAppUserGetCouponView::make(UI::Screen::main().bounds()), false);
            } },
        { "returning-user-gift", tourReturningUserGift },
        { "recall-pop-up", tourRecallPicture },
        { "update-prompt", tourUpdatePrompt },
        { "channel", tourChannelPage },
        { "recommend", tourRecommendTop },
        { "recommend-modules", tourRecommendModules },
        { "recommend-plaques", tourRecommendPlaques },
        { "recommend-genres", tourRecommendGenres },
        // The H5 game player with a sample game, and the video preview's controls.
        { "h5-player", tourH5Player },
        { "video-preview", tourVideoPreview },
        { "full-screen-video", tourFullScreenVideo },
        { "comment-panel", tourCommentPanel },
        // The recharge amount sheets of three currencies and the web cashier.
        { "amount-sheet-cny", [](TourRunner& tour) { return tourAmountSheet(tour, 2, "0"); } },
        { "amount-sheet-twd", [](TourRunner& tour) { return tourAmountSheet(tour, 4, "1"); } },
        { "amount-sheet-unipin", [](TourRunner& tour) { return tourAmountSheet(tour, 51, "0"); } },
        { "web-cashier", tourWebCashier },
        { "discount-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::zkVC, false); } },
        { "discount-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::zkVC, true); } },
        { "h5-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::h5VC, false); } },
        { "h5-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::h5VC, true); } },
        { "video-strip-bt", [](TourRunner& tour) { return tourVideoStrip(tour, &HomeVC::btVC); } },
        { "video-strip-h5", [](TourRunner& tour) { return tourVideoStrip(tour, &HomeVC::h5VC); } },
        { "limit-time", tourLimitTimePage },
        { "ranking-new", [](TourRunner& tour) { return tourRankingPage(tour, false); } },
        { "ranking-benefits", [](TourRunner& tour) { return tourRankingPage(tour, true); } },
        { "reservation-page", [](TourRunner& tour) { return tourReservationPage(tour, nullptr) != nullptr; } },
        { "my-reservations", tourMyReservations },
        { "first-releases", [](TourRunner& tour) { return tourReservationPage(tour, "new") != nullptr; } },
        { "classify-old", tourOlderClassifyPage },
        { "classify", [](TourRunner& tour) { return tourClassifyPage(tour, false); } },
        { "classify-panel", [](TourRunner& tour) { return tourClassifyPage(tour, true); } },
        { "discover-classify", [](TourRunner& tour) { return tourDiscoverPage(tour, 0); } },
        { "discover-ranking", [](TourRunner& tour) { return tourDiscoverPage(tour, 1); } },
        { "discover-servers", [](TourRunner& tour) { return tourDiscoverPage(tour, 2); } },
        { "discount-zone", tourDiscountZone },
        { "new-game-collection", tourNewGameCollection },
        { "game-collection-banner", [](TourRunner& tour) { return tourGameCollection(tour, "31"); } },
        { "game-collection", [](TourRunner& tour) { return tourGameCollection(tour, "32"); } },
        { "guide-list", tourGuideList },
        { "guide-article", tourGuideArticle },
        { "app-centre-page", tourAppCentrePage },
        { "new-servers", [](TourRunner& tour) { return tourNewServerPage(tour, false); } },
        { "new-servers-days", [](TourRunner& tour) { return tourNewServerPage(tour, true); } },
        { "open-form", tourOpenForm },
        { "search", [](TourRunner& tour) { return tourSearchPage(tour, { "灵狐", "一二三四五六七八九十", "苍穹", "龙渊" }, ""); } },
        { "search-games", [](TourRunner& tour) { return tourSearchPage(tour, { "星河" }, "game"); } },
        { "search-gifts", [](TourRunner& tour) { return tourSearchPage(tour, { "礼包" }, "card"); } },
        { "search-activities", [](TourRunner& tour) { return tourSearchPage(tour, { "开" }, "activity"); } },
        { "search-servers", [](TourRunner& tour) { return tourSearchPage(tour, { "服" }, "server"); } },
        { "bt-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::btVC, false); } },
        { "bt-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::btVC, true); } },
        { "detail-bt", [](TourRunner& tour) { return tourGameDetail(tour, "101", 0) != nullptr; } },
        { "detail-bt-activity", [](TourRunner& tour) { return tourGameDetail(tour, "101", 1) != nullptr; } },
        { "detail-bt-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "101", 2) != nullptr; } },
        { "detail-discount", [](TourRunner& tour) { return tourGameDetail(tour, "201", 0) != nullptr; } },
        { "detail-discount-activity", [](TourRunner& tour) { return tourGameDetail(tour, "201", 1) != nullptr; } },
        { "detail-discount-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "201", 2) != nullptr; } },
        { "detail-h5", [](TourRunner& tour) { return tourGameDetail(tour, "301", 0) != nullptr; } },
        { "detail-h5-activity", [](TourRunner& tour) { return tourGameDetail(tour, "301", 1) != nullptr; } },
        { "detail-h5-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "301", 2) != nullptr; } },
        { "zk-detail", [](TourRunner& tour) { return tourTypeDetail<ZKGameDetailVC>(tour, "201"); } },
        { "h5-detail-page", [](TourRunner& tour) { return tourTypeDetail<H5GameDetailVC>(tour, "301"); } },
        // 星河战纪's comments: one with pictures, three replies and the view-all line.
        { "game-comments", [](TourRunner& tour) { return tourGameComment(tour, "101", "3112") != nullptr; } },
        { "comment-rules", tourCommentRules },
        { "gift-detail", tourGiftDetail },
        { "gift-pop-up", tourGiftPopUp },
        { "recharge", tourRechargeLoggedIn },
        { "recharge-channels", tourRechargeChannels },
        { "recharge-payment-day", tourRechargePaymentDay },
        { "reservation-card", tourReservationCard },
        { "install-tip", [](TourRunner& tour) { return tourInstallHelp(tour, "tip"); } },
        { "repair-tool", [](TourRunner& tour) { return tourInstallHelp(tour, "repair"); } },
        { "trust-guide", [](TourRunner& tour) { return tourInstallHelp(tour, "trust"); } },
        { "coin-ledger", [](TourRunner& tour) { return tourLedger(tour, 0); } },
        { "points-ledger", [](TourRunner& tour) { return tourLedger(tour, 1); } },
        { "vitality-records", tourVitalityRecords },
        { "older-task-centre", tourOlderTaskCentre },
        { "sign-calendar", tourSignCalendar },
        { "paypal-tip", tourPaypalTip },
        { "paypal-appeal", tourPaypalAppeal },
        { "paypal-appeal-result", tourPaypalAppealResult },
        { "bank-card-pay", tourBankCardPay },
        { "bank-card-expiry", tourBankCardExpiry },
        { "recharge-success-banner", tourRechargeBanner },
        { "recharge-failure", tourRechargeFailure },
        { "bank-card-new", tourNewCardPay },
        { "my-bank-cards", tourMyBankCards },
        { "old-coin-purchase", tourOldCoinPage },
        { "multi-currency-recharge", tourMultiCurrencyPage },
        { "pay-channel-sheet", tourPayChannelSheet },
        { "charge-success", tourChargeSuccess },
        { "home-tab-traditional", tourTraditional },
        { "coupon-received-traditional", tourCouponReceived },
        { "update-prompt-traditional", tourUpdatePrompt },
        { "channel-traditional", tourChannelPage },
        { "recommend-traditional", tourRecommendTop },
        { "recommend-modules-traditional", tourRecommendModules },
        { "recommend-plaques-traditional", tourRecommendPlaques },
        { "recommend-genres-traditional", tourRecommendGenres },
        // The stable edition: the buyer's offer, the purchase page, the pay page with its
        // currency sheet, the membership-opened pop-up and the holder's offer.
        { "edition-offer", [](TourRunner& tour) { return tourEditionOffer(tour, false); } },
        { "edition-purchase", tourEditionPurchase },
        { "edition-pay", tourEditionPayPage },
        { "edition-paid", tourEditionPaid },
        { "edition-offer-holder", [](TourRunner& tour) { return tourEditionOffer(tour, true); } },
        // The membership pages that no screen opens: trial, trial ended, tasks and pay types.
        { "vip-trial", tourVipTrial },
        { "vip-trial-benefit", tourVipTrialBenefit },
        { "vip-trial-granted", tourVipTrialGranted },
        { "vip-trial-ended", tourVipTrialEnded },
        { "vip-tasks", tourVipTasks },
        { "vip-pay-types", tourVipPayTypes },
        { "vip-mycard-sheet", tourVipMyCardSheet },
        // The membership purchase page with its currency sheet (demo003 stays logged in).
        { "vip-pay", tourVipPayPage },
        // The membership centre for the three member kinds and its member-day panel.
        { "vip-centre-none", [](TourRunner& tour) { return tourVipCentre(tour, "demo003", "demo789", false); } },
        { "vip-centre-ordinary", [](TourRunner& tour) { return tourVipCentre(tour, "demo004", "demo246", false); } },
        { "vip-centre-plus", [](TourRunner& tour) { return tourVipCentre(tour, "demo002", "demo456", false); } },
        { "vip-centre-member-day", [](TourRunner& tour) { return tourVipCentre(tour, "demo002", "demo456", true); } },
        { "purchase-service", tourPurchaseService },
        // The lucky wheel (demo002 stays logged in): before and after a spin, each result
        // pop-up, the prize records.
        { "lucky-wheel", [](TourRunner& tour) { return tourWheel(tour) != nullptr; } },
        { "lucky-wheel-coupon", tourWheelSpin },
        { "lucky-wheel-after", [](TourRunner& tour) {
             auto page = tourWheel(tour);
             return page && page->m_reward_id_old() != "0";
         } },
        { "lucky-wheel-integral", [](TourRunner& tour) { return tourWheelResult(tour, 8, "integral", "50"); } },
        { "lucky-wheel-vip", [](TourRunner& tour) { return tourWheelResult(tour, 4, "vip", "7"); } },
        { "lucky-wheel-thanks", [](TourRunner& tour) { return tourWheelResult(tour, 3, "thanks", "0"); } },
        { "lucky-wheel-no-integral", [](TourRunner& tour) { return tourWheelPopUp(tour, "no_integral"); } },
        { "lucky-wheel-no-number", [](TourRunner& tour) { return tourWheelPopUp(tour, "no_number"); } },
        { "prize-records", tourPrizeRecords },
        // My vouchers: each tab of demo001, the use sheet of a general voucher with its excluded
        // games, a user without vouchers, and the gift-code exchange records.
        { "my-vouchers-unused", [](TourRunner& tour) { return tourMyVouchers(tour, "demo001", "demo123", nullptr); } },
        { "my-vouchers-used", [](TourRunner& tour) { return tourMyVouchers(tour, "demo001", "demo123", &MyCouponVC::usedBtn); } },
        { "my-vouchers-expired", [](TourRunner& tour) { return tourMyVouchers(tour, "demo001", "demo123", &MyCouponVC::expiryBtn); } },
        { "voucher-use-sheet", tourVoucherUseSheet },
        { "voucher-excluded-games", tourExcludedGames },
        { "my-vouchers-empty", tourMyVouchersEmpty },
        { "gift-code-records", tourGiftCodeRecords },
        // The coupon centre's two zones and the pop-up a non-member gets for a members' voucher.
        { "coupon-centre-members-only", [](TourRunner& tour) { return tourCouponCentre(tour, "demo003", "demo789", 0, true); } },
        { "coupon-centre-members", [](TourRunner& tour) { return tourCouponCentre(tour, "demo002", "demo456", 0, false); } },
        { "coupon-centre-featured", [](TourRunner& tour) { return tourCouponCentre(tour, "demo002", "demo456", 1, false); } },
        // The task centre and its daily sign-in page (demo002 stays logged in).
        { "task-centre", tourTaskCentre },
        { "sign-in", tourSignIn },
        // The task pages of demo002: the older novice page and its guide, the rookie and daily pages.
        { "novice-tasks", tourNoviceTasks },
        { "novice-guide", tourNoviceGuide },
        { "rookie-tasks", tourRookieTasks },
        { "rookie-bt-sheet", tourRookieBtSheet },
        { "daily-tasks", tourDailyTasks },
        { "daily-tip-sheet", tourDailyTipSheet },
        // Selling: the rules notice, the choosers, the form, the editor, the confirmation and
        // the edit of a listing.
        { "sell-rules", tourSellRules },
        { "sell-game-chooser", tourSellGameChooser },
        { "sell-game-notice", tourSellGameNotice },
        { "sell-sub-account-chooser", tourSellSubAccountChooser },
        { "sell-form", tourSellForm },
        { "sell-editor", tourSellEditor },
        { "sell-confirmation", tourSellConfirmation },
        { "sell-form-edit", tourSellFormEdit },
        // The points shop and its exchange sheet for a voucher and for a membership good.
        { "points-shop", tourPointShop },
        { "points-exchange-voucher", [](TourRunner& tour) { return tourPointExchange(tour, "coupon", 2102); } },
        { "points-exchange-vip", [](TourRunner& tour) { return tourPointExchange(tour, "vip", 2); } },
        // The consent pop-up, personal information and settings.
        { "consent-pop-up", tourConsent },
        { "person-info", tourPersonInfo },
        { "settings", tourSettings },
        // The user's games, gifts and footprints.
        { "my-games", [](TourRunner& tour) { return tourMyGames(tour, 0); } },
        { "my-gifts", [](TourRunner& tour) { return tourMyGames(tour, 1); } },
        { "footprints", tourFootprints },
        // The Q&A profile of demo001 with its invitations, demo002's questions and answers and
        // community homepages.
        { "user-qa-profile", [](TourRunner& tour) {
             return tourPageOf(tour, "demo001", "demo123", UserAskQuestionVC::make()) != nullptr;
         } },
        { "my-questions", [](TourRunner& tour) { return tourMyQuestions(tour, 0); } },
        { "my-answers", [](TourRunner& tour) { return tourMyQuestions(tour, 1); } },
        { "user-homepage-own", [](TourRunner& tour) { return tourUserHomepage(tour, 0); } },
        { "user-homepage-other", [](TourRunner& tour) { return tourUserHomepage(tour, 10003); } },
        // The message centre of demo001 on its interactions, the customer-service centre, the
        // suggestion form and a game's problem report.
        { "message-centre", [](TourRunner& tour) {
             auto centre = tourPageOf(tour, "demo001", "demo123", MessageVC::make());
             if (!centre)
                 return false;
             centre->openKind(4);
             return tour.settle() && !centre->msgAry.empty();
         } },
        { "service-centre", [](TourRunner& tour) {
             auto service = tourPageOf(tour, "demo001", "demo123", ServiceVC::make());
             return service && !service->serviceAry.empty();
         } },
        { "suggestion-form", [](TourRunner& tour) {
             auto form = tourPageOf(tour, "demo001", "demo123", AppSuggestVC::make());
             if (!form || form->cateAry.empty())
                 return false;
             form->selectCategory(0);
             return true;
         } },
        { "game-report-form", [](TourRunner& tour) {
             auto report = GameReplyVC::make();
             report->setGameData(GameModel::modelWithDict(Fnd::Json::parse(R"({"gameid":"101","gamename":"星河战纪"})")));
             return tourPageOf(tour, "demo001", "demo123", report) != nullptr;
         } },
        // The account-trade market, its type menu, hot picks, recent deals and transfer notice.
        { "trade-market", [](TourRunner& tour) { return tourTradeMarket(tour, false); } },
        { "trade-type-menu", [](TourRunner& tour) { return tourTradeMarket(tour, true); } },
        { "trade-hot-picks", [](TourRunner& tour) { return tourTradePage<TradeHotVC>(tour) && tourTop<TradeHotVC>(tour)->gameTable; } },
        { "trade-recent-deals", [](TourRunner& tour) { return tourTradePage<TradeStateVC>(tour) && !tourTop<TradeStateVC>(tour)->goodsAry.empty(); } },
        { "trade-transfer-notice", tourTradePage<TradeProcessVC> },
        // Sub-account recycling with its SMS pop-up, and the recycle records.
        { "recycling", tourRecycling },
        { "recycle-records", tourRecycleRecords },
        // The Me tab logged in.
        { "me-logged-in", [](TourRunner& tour) { return tourMeLoggedIn(tour, false); } },
        { "me-logged-in-traditional", [](TourRunner& tour) { return tourMeLoggedIn(tour, true); } },
        // The gift-code result cards: a membership, a bundle, and the same code again.
        { "gift-code-vip-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "VIP7DAYS"); } },
        { "gift-code-bundle-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "BUNDLE3"); } },
        { "gift-code-failed-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "VIP7DAYS"); } },
        { "me-older-panel", tourOlderPanel },
        // A listing's detail page: the buyer's view before buying and of a bought role, the
        // seller's view, the seller's price sheet and the use description page.
        { "trade-detail-buyer", [](TourRunner& tour) { return tourTradeDetail(tour, "demo002", "demo456", 710) != nullptr; } },
        { "trade-detail-bought", [](TourRunner& tour) { return tourTradeDetail(tour, "demo002", "demo456", 715) != nullptr; } },
        { "trade-detail-seller", [](TourRunner& tour) { return tourTradeDetail(tour, "demo001", "demo123", 710) != nullptr; } },
        { "trade-price-sheet", tourTradePriceSheet },
        { "trade-use-description", tourTradeUseDescription },
        // Buying a listing: the purchase page with its currency sheet, the rules overlay, the
        // success page; trade search with its history.
        { "purchase-currency-sheet", tourPurchaseCurrencySheet },
        { "purchase-rules", tourPurchaseRules },
        { "purchase-success", tourPurchaseSuccess },
        { "trade-search", tourTradeSearch },
        // The trade records: demo001's listings in every state, demo002's purchase.
        { "trade-records-all", [](TourRunner& tour) { return tourTradeRecords(tour, "demo001", "demo123", 0); } },
        { "trade-records-bought", [](TourRunner& tour) { return tourTradeRecords(tour, "demo002", "demo456", 1); } },
        { "trade-records-selling", [](TourRunner& tour) { return tourTradeRecords(tour, "demo001", "demo123", 2); } },
        { "trade-records-sold", [](TourRunner& tour) { return tourTradeRecords(tour, "demo001", "demo123", 3); } },
        // Rebates: the entry, the eligible games (with and without games), the older list, the
        // form with the server history picker and the item-reward wish form.
        { "rebate-entry", tourRebateEntry },
        { "rebate-eligible-games", [](TourRunner& tour) { return tourRebateGames(tour, 1) != nullptr; } },
        { "rebate-eligible-none", [](TourRunner& tour) {
             auto page = tourRebateGames(tour, 3);
             return page && page->noGameView && !page->noGameView->isHidden();
         } },
        { "rebate-older-list", tourRebateOlderList },
        { "rebate-form-picker", [](TourRunner& tour) { return tourRebateForm(tour, false); } },
        { "rebate-wish-form", [](TourRunner& tour) { return tourRebateForm(tour, true); } },
        // The Me tab logged in.
        { "me-logged-in", [](TourRunner& tour) { return tourMeLoggedIn(tour, false); } },
        // Rebates of demo004: the records, the detail in each state, the withdrawal sheet and the
        // records after it, the FAQ card and the help page; the rebate block of a detail page.
        { "rebate-records", [](TourRunner& tour) { return tourRebateRecords(tour) != nullptr; } },
        { "rebate-detail-accepted", [](TourRunner& tour) { return tourRebateDetail(tour, 10) != nullptr; } },
        { "rebate-detail-handling", [](TourRunner& tour) { return tourRebateDetail(tour, 2) != nullptr; } },
        { "rebate-detail-refused", [](TourRunner& tour) { return tourRebateDetail(tour, -2) != nullptr; } },
        { "rebate-detail-waiting", [](TourRunner& tour) { return tourRebateDetail(tour, 1) != nullptr; } },
        { "rebate-withdrawal-sheet", tourRebateWithdrawal },
        { "rebate-records-withdrawn", tourRebateWithdrawn },
        { "rebate-detail-withdrawn", [](TourRunner& tour) { return tourRebateDetail(tour, -1) != nullptr; } },
        { "rebate-faq-card", tourRebateFaq },
        { "rebate-help", tourRebateHelp },
        { "rebate-block-folded", [](TourRunner& tour) { return tourRebateBlock(tour, false); } },
        { "rebate-block-unfolded", [](TourRunner& tour) { return tourRebateBlock(tour, true); } },
        // Trial play: the banner with one and with three trials, the task list and one task.
        { "trial-banners", tourTrialBanners },
        { "trial-list", [](TourRunner& tour) {
             auto page = TrailPlayVC::make();
             return tourPush(tour, page) && !page->trialAry.empty();
         } },
        { "trial-detail", [](TourRunner& tour) {
             auto page = TrailPlayDetailVC::make();
             page->setTid(601);
             return tourPush(tour, page) && !page->stepLabs.empty();
         } },
        // The rebate views that no screen shows, laid over a plain page.
        { "rebate-sub-account-chooser", tourRebateChooser },
        { "rebate-processing-tip", tourRebateTip },
        { "rebate-feedback-form", tourRebateFeedbackForm },
        { "rebate-feedback-read-back", tourRebateFeedbackReadBack },
        { "rebate-faq-list", tourRebateFaqList },
        // Activities and sharing: the share panel with its QR code, the share and invitation
        // pages, the activity page and the 648 page.
        { "share-panel-qr", tourSharePanelQR },
        { "share-page", [](TourRunner& tour) { return tourActivityPage(tour, ShareVC::make()) != nullptr; } },
        { "invite-page", [](TourRunner& tour) { return tourActivityPage(tour, InviteVC::make()) != nullptr; } },
        { "activities", [](TourRunner& tour) { return tourActivityPage(tour, ActVC::make()) != nullptr; } },
        { "give-648", [](TourRunner& tour) { return tourActivityPage(tour, Give648VC::make()) != nullptr; } },
        // Game transfer: the page with and without applications, a game's levels, the form with
        // its sub-account chooser, an application of each reward type, the points record.
        { "transfer-page", [](TourRunner& tour) { return tourTransferPage(tour, true); } },
        { "transfer-page-no-applications", [](TourRunner& tour) { return tourTransferPage(tour, false); } },
        { "transfer-game-detail", tourTransferDetail },
        { "transfer-form-chooser", tourTransferForm },
        { "transfer-application-code", [](TourRunner& tour) { return tourTransferApplication(tour, "1"); } },
        { "transfer-application-later", [](TourRunner& tour) { return tourTransferApplication(tour, "2"); } },
        { "transfer-points-record", tourTransferRecord },
        { "question-list-tip", tourQuestionList },
        { "question-write", tourWriteQuestion },
        { "question-detail-owner", [](TourRunner& tour) { return tourQuestionDetail(tour, true); } },
        { "question-detail-visitor", [](TourRunner& tour) { return tourQuestionDetail(tour, false); } },
        // Comments: the detail with its reply bar raised, the write screen with pictures and
        // demo002's own comments with the refused one.
        { "comment-detail-reply-bar", tourCommentDetail },
        { "comment-write-pictures", tourWriteComment },
        { "comment-my-comments", tourMyComments },
    };
    return steps;
}

}
