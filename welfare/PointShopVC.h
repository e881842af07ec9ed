#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class PointModel;

namespace UI {
class Button;
class CollectionView;
class ImageView;
class Label;
class View;
}

// The points shop "积分商城": the balance in a head bar (refresh, the points ledger, my
// vouchers) over a two-column grid of goods, the voucher goods first, then the membership
// goods. A good opens the exchange sheet over the navigation controller's view; a successful
// exchange reloads the balance, then the goods. The help page is on the navigation bar.
class PointShopVC : public BaseVC, public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    UI_OBJECT(PointShopVC, BaseVC)

    static constexpr const char* cellIdentifier = "PointShopCell";
    static constexpr const char* headIdentifier = "headView";
    static constexpr const char* helpPath = "/index.php/gf/integral";

    void viewDidLoad() override;

    // The whole page: goods and balance.
    void getPointData();
    // The balance alone.
    void getMyPoint();
    void addHeadView();
    void to_help();
    // The points ledger; the login while logged out.
    void to_pointDetail();
    // My vouchers; the login while logged out.
    void to_pointGet();
    void loginSuccess() override;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::shared_ptr<UI::CollectionReusableView> viewForSupplementaryElementOfKind(
        UI::CollectionView&, const std::string& kind, const UI::IndexPath&) override;
    // Opens the exchange sheet for the good.
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<PointModel>> goodsAry;
    // The balance as last received; nil until the first reply.
    Fnd::Str myPoint;

    const std::shared_ptr<UI::Label>& pointLab() const { return m_pointLab; }
    const std::shared_ptr<UI::CollectionView>& pointCollect() const { return m_pointCollect; }
    const std::shared_ptr<UI::View>& headView() const { return m_headView; }
    const std::shared_ptr<UI::Button>& refreshBtn() const { return m_refreshBtn; }
    const std::shared_ptr<UI::ImageView>& noneImg() const { return m_noneImg; }

private:
    void initSubview();
    void pointDataAnswered(const Fnd::Json& reply);
    void myPointAnswered(const Fnd::Json& reply);
    void appendGoods(const Fnd::Json& list, const char* showState);
    void showBalance(std::string text);
    void showNoneImg(bool shown);

    std::shared_ptr<UI::Label> m_pointLab;
    std::shared_ptr<UI::CollectionView> m_pointCollect;
    std::shared_ptr<UI::View> m_headView;
    std::shared_ptr<UI::Button> m_refreshBtn;
    std::shared_ptr<UI::ImageView> m_noneImg;
    // What the balance label shows, kept for a head bar made after the reply.
    std::string m_balanceText;
};
