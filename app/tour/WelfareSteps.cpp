#include "app/tour/WelfareSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "screenparts/payment/VipSuccessView.h"
#include "welfare/CardModel.h"
#include "welfare/CouponUesActionView.h"
#include "welfare/CouponVC.h"
#include "welfare/ExchangeRecordsVC.h"
#include "welfare/GoodVoucherVC.h"
#include "welfare/IntegralTurntableVC.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointExchangeView.h"
#include "welfare/PointModel.h"
#include "welfare/PointShopVC.h"
#include "welfare/SignAppUserGetCouponView.h"
#include "welfare/UnusedVouchersGameVC.h"
#include "home/popups/UserGoHomeView.h"
#include "home/popups/UserRecallView.h"
#include "welfare/WinningRecordVC.h"
#include "home/popups/ZRPopCouponView_1.h"
#include "welfare/ZRPopCouponView_2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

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

    // The gift-code exchanges of demo002, pushed directly (no screen opens the page yet).
    bool tourGiftCodeRecords(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = ExchangeRecordsVC::make();
        return tourPush(tour, page) && !page->recordAry.empty();
    }

}

std::vector<TourStep> WelfareSteps::homePopUps()
{
    return {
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
    };
}

std::vector<TourStep> WelfareSteps::couponReceivedTraditional()
{
    return {
        { "coupon-received-traditional", tourCouponReceived },
    };
}

std::vector<TourStep> WelfareSteps::wheelVouchersAndCoupons()
{
    return {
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
    };
}

std::vector<TourStep> WelfareSteps::pointsShop()
{
    return {
        // The points shop and its exchange sheet for a voucher and for a membership good.
        { "points-shop", tourPointShop },
        { "points-exchange-voucher", [](TourRunner& tour) { return tourPointExchange(tour, "coupon", 2102); } },
        { "points-exchange-vip", [](TourRunner& tour) { return tourPointExchange(tour, "vip", 2); } },
    };
}

}
