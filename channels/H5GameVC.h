#pragma once

#include "channels/ChannelPageVC.h"
#include "channels/H5GameCollectionCellDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>

class CommendGameInsertADView;
class CommendGameTypeView_3;
class CommendGameTypeView_4;
class H5GameVCDelegate;

namespace UI {
class CollectionView;
}

// The H5 page of the Home tab ("H5网游", game type 3), on the channel page frame. Under the
// banner, ticker and trial strip the head view stacks the strip of games the user played
// lately, the recommended strip (drawn in a new random order on every first page), the new
// module, the video strip (top entry "1"), the hot module, the inserted ad (top entry "2"), the
// festival image, the limited-discount module and the list's title bar; the rows are H5 games.
class H5GameVC : public ChannelPageVC,
                 public UI::CollectionViewDataSource,
                 public UI::CollectionViewDelegateFlowLayout,
                 public H5GameCollectionCellDelegate {
public:
    UI_OBJECT(H5GameVC, ChannelPageVC)

    void setH5Delegate(const std::shared_ptr<H5GameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<H5GameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getH5AllData() { loadCurrentPage(); }

    int gameType() const override { return 3; }
    Fnd::Str videoHomeIndex() const override { return Fnd::Str("h5"); }
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

    void initSubview() override;
    void setViewData(Fnd::Json data) override;
    void clearLists() override;
    std::shared_ptr<UI::TableViewCell> gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game) override;
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;

    // The two strips.
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    // The table's and the strips' scrolling both reach the frame.
    void scrollViewDidScroll(UI::ScrollView& scrollView) override { ChannelPageVC::scrollViewDidScroll(scrollView); }
    void scrollViewDidEndDragging(UI::ScrollView& scrollView, bool decelerate) override
    {
        ChannelPageVC::scrollViewDidEndDragging(scrollView, decelerate);
    }
    void scrollViewDidEndDecelerating(UI::ScrollView& scrollView) override { ChannelPageVC::scrollViewDidEndDecelerating(scrollView); }

    // The random source of the recommended strip's order: a number below the bound. Unset, the
    // cryptographic source (Crypto::randomBelow); tests set one to fix the order.
    std::function<std::uint32_t(std::uint32_t bound)> randomBelow;

    Games playedAry;
    Games recoAry;
    std::shared_ptr<UI::View> playedView;
    std::shared_ptr<UI::CollectionView> playedCollectView;
    std::shared_ptr<UI::View> recoView;
    std::shared_ptr<UI::CollectionView> recoCollectView;
    std::shared_ptr<GameManage1234Model> m_flash_discount_list;
    std::shared_ptr<GameModel> m_insertScreenGameModel_1;
    std::shared_ptr<CommendGameTypeView_4> m_newGameView;
    std::shared_ptr<CommendGameTypeView_4> m_hotGameView;
    std::shared_ptr<CommendGameInsertADView> m_insertADView_1;
    std::shared_ptr<CommendGameTypeView_3> m_contentView_34;
    std::shared_ptr<UI::View> m_bg02;

private:
    void buildPlayedView(double y);
    void buildRecoView(double y);
    double layoutStrip(UI::View& strip, UI::CollectionView& list, bool shown, double edge, double height);

    std::weak_ptr<H5GameVCDelegate> m_delegate;
};
