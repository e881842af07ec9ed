#include "app/tour/TradeSteps.h"

#include "api/store/DBHelper.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/RecycleRecordVC.h"
#include "trade/RecycleTipView.h"
#include "trade/RecycleVC.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeChooseGameTipView.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountVC.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeHotVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeProcessVC.h"
#include "trade/TradeRecordVC.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeRuleView2.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"
#include "trade/TradeStateVC.h"
#include "trade/TradeUseDescriptionVC.h"
#include "trade/TradeVC.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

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

std::vector<TourStep> TradeSteps::selling()
{
    return {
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
    };
}

std::vector<TourStep> TradeSteps::marketAndRecycling()
{
    return {
        // The account-trade market, its type menu, hot picks, recent deals and transfer notice.
        { "trade-market", [](TourRunner& tour) { return tourTradeMarket(tour, false); } },
        { "trade-type-menu", [](TourRunner& tour) { return tourTradeMarket(tour, true); } },
        { "trade-hot-picks", [](TourRunner& tour) { return tourTradePage<TradeHotVC>(tour) && tourTop<TradeHotVC>(tour)->gameTable; } },
        { "trade-recent-deals", [](TourRunner& tour) { return tourTradePage<TradeStateVC>(tour) && !tourTop<TradeStateVC>(tour)->goodsAry.empty(); } },
        { "trade-transfer-notice", tourTradePage<TradeProcessVC> },
        // Sub-account recycling with its SMS pop-up, and the recycle records.
        { "recycling", tourRecycling },
        { "recycle-records", tourRecycleRecords },
    };
}

std::vector<TourStep> TradeSteps::detailPurchaseAndRecords()
{
    return {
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
    };
}

}
