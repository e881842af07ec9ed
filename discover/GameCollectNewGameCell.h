#pragma once

#include "discover/CommendNewCollectionViewCellDelegate.h"
#include "discover/GameCollectNewGameCellDelegate.h"
#include "platform/render/Font.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class GameModel;

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}

// A game of the new-game collection: icon, name, genre and release date, the download button,
// the wide picture with the claim-all-and-download strip and its "￥" total, and the paged
// strip of voucher cards between two arrows. Without vouchers the card is shorter and the strip
// and claim-all parts are hidden. Claims go to the delegate; the download button and the strip
// follow the home rows' download decision.
class GameCollectNewGameCell : public UI::TableViewCell,
                               public UI::CollectionViewDataSource,
                               public UI::CollectionViewDelegateFlowLayout,
                               public CommendNewCollectionViewCellDelegate {
public:
    UI_OBJECT_IDENTITY(GameCollectNewGameCell, UI::TableViewCell)

    static std::shared_ptr<GameCollectNewGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    void downClick();
    // Claims every claimable voucher and downloads at once, whatever the claim's answer.
    void getAllCouponClick();
    void cell_getCoupon(std::int32_t couponId) override;
    void leftClick();
    void rightClick();

    // The bold font of the total badge for a text of `characters` UTF-16 units ("￥" included).
    static Gfx::Font totalFont(std::size_t characters);

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(UI::ScrollView&) override;

    std::weak_ptr<GameCollectNewGameCellDelegate> delegate;
    int curPage { 0 };
    int maxPage { 0 };
    int haveCoupon { 0 };

    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> dateLab;
    std::shared_ptr<UI::View> downBtnView;
    std::shared_ptr<UI::GradientLayer> downBtnLayer;
    std::shared_ptr<UI::Button> downLab;
    std::shared_ptr<UI::ImageView> gameImg;
    std::shared_ptr<UI::GradientLayer> m_allCouponLayer;
    std::shared_ptr<UI::Label> m_allCouponLab;
    std::shared_ptr<UI::ImageView> m_allCouponBg;
    std::shared_ptr<UI::Label> m_allCouponNumLab;
    std::shared_ptr<UI::Label> m_allCouponLab1;
    std::shared_ptr<UI::Button> m_getAllCouponBtn;
    std::shared_ptr<UI::View> m_stripHolder;
    std::shared_ptr<UI::CollectionView> m_willPlayCollectView;
    std::shared_ptr<UI::Button> m_leftBtn;
    std::shared_ptr<UI::Button> m_rightBtn;

private:
    // Sets curPage from where the strip stopped.
    void stripStopped(UI::ScrollView& scrollView);
    std::size_t voucherCount() const;

    std::shared_ptr<GameModel> m_gameModel;
};
