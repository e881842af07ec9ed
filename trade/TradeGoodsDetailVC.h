#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GoodsModel;
class TradeModifyPriceView;

namespace UI {
class Button;
class Label;
class TableView;
class View;
}

// "商品详情": one trade listing (the game, times, sub-account facts, price, the seller's title
// and description, the second password when the viewer may see it, screenshots and up to three
// listings of the same game) with a bottom bar by viewer and state: the seller edits, reprices
// or delists; a buyer buys, and after the purchase learns how to use the role. The listing is
// asked for on every appearance; header and bar are built after the related goods' reply.
class TradeGoodsDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate,
                           public Svc::PhotoBrowserDataSource {
public:
    UI_OBJECT(TradeGoodsDetailVC, BaseVC)

    // Bottom-bar buttons' tags.
    enum Tag : std::int32_t { Description = 102, Modify = 103, ModifyPrice = 104, OffShelf = 105, Buy = 106 };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- Set by the opener.
    std::int32_t gid { 0 };
    // 1 shows "更多" in the related goods' section (when `moreGameGoodsClick` is set too).
    std::int32_t moreFlag { 0 };
    // Only handed on to the purchase page.
    Fnd::Str goods_pic;
    // (gamename, gameid) of the listing, from "更多".
    std::function<void(const Fnd::Str& gamename, const Fnd::Str& gameid)> moreGameGoodsClick;
    // Called after the user bought the goods.
    std::function<void()> buySuccess;

    // --- Own state.
    std::shared_ptr<GoodsModel> goodsModel;
    // The related goods, reply dictionaries.
    std::vector<Fnd::Json> goodsAry;
    std::shared_ptr<UI::TableView> tradeTable;
    std::shared_ptr<UI::Label> priceLab;
    std::shared_ptr<TradeModifyPriceView> priceView;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::View> imgView;
    Fnd::Json picAry { Fnd::Json::missing() };

    void initSubview();
    // "trade_goods_info", then on "ok" the related goods.
    void getGoodsDetail();
    void getGoodsList();
    void addHeadView();
    void addDownView();

    // The bar's buttons by tag.
    void btnClick(std::int32_t tag);
    void to_description();
    void to_modifyGoodsInfo();
    void modifyPrice();
    void offShelfGoods();
    // Tag 106 (status 4): the purchase page without the gates.
    void to_buy();
    // The buyer's main button: login and real-name gates, then the purchase page.
    void buyAccountRightNow();
    void to_gameDetail();
    void moreGameGoods();
    void stateClick();
    void showAccTip();
    void tapHandle(int index);

    // The state text and the buttons (by tag, at their x) the bar shows.
    struct BarParts {
        std::optional<Fnd::Str> state;
        std::uint32_t stateColor { 0x999999 };
        bool underlined { false };
        std::vector<std::pair<std::int32_t, double>> buttons;
        // The wide button of the two buyer rows without a state text.
        std::optional<Fnd::Str> wideTitle;
        bool wideTappable { false };
        bool shortBar { false };
    };
    static BarParts barParts(const GoodsModel& goods, double W);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 135.0; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int) override { return Fnd::Str(); }

private:
    void pushBuyPage(std::int32_t is_showAlert);
    void priceChanged(const Fnd::Str& price);
    // Header parts, top to bottom; each returns the bottom of what it added.
    double addGameRow(UI::View& head, double W);
    double addFacts(UI::View& head, double top, double W);
    double addRoleInfo(UI::View& head, double top, double W);
    double addScreenshots(UI::View& head, double top, double W);
    void addRelatedTitle(UI::View& head, double top, double W);
    std::shared_ptr<UI::Button> createBtn(std::int32_t tag, const std::string& title, double x);
};
