#pragma once

#include "screenparts/cards/CommendGameTypeView_4Delegate.h"
#include "screenparts/cards/CommendGameWelfareZoneFlowLayoutDelegate.h"
#include "screenparts/cards/CommendWelfareZoneCollectionViewCellDelegate.h"
#include "screenparts/cards/ZKLimitTimeCollectionViewCellDelegate.h"
#include "platform/ui/CollectionView.h"

#include <memory>
#include <string>
#include <vector>

class CommendGameWelfareZoneFlowLayout;
class GameManage1234Model;

namespace UI {
class Button;
class Label;
class PageControl;
}

// The grid module of the home pages: a white card with a title and its accent bar, an
// optional "更多 >" link, a grid of game rows that pages sideways (rows from the record's
// line_num, the last page filled up with the first games again) and page dots. Made once per
// slot from a module record, refilled in place with updateDate; the host reads viewH to stack
// it. Holds its record strongly and its host weakly; runs no timer.
class CommendGameTypeView_4 : public UI::View,
                              public UI::CollectionViewDataSource,
                              public UI::CollectionViewDelegate,
                              public CommendWelfareZoneCollectionViewCellDelegate,
                              public CommendGameWelfareZoneFlowLayoutDelegate,
                              public ZKLimitTimeCollectionViewCellDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGameTypeView_4, UI::View)

    // initWithGameData:iconImgName:cellType: — the cell type is "commend" or "limitTimeZk";
    // the icon name is not drawn.
    static std::shared_ptr<CommendGameTypeView_4> make(const std::shared_ptr<GameManage1234Model>& model,
        const Fnd::Str& iconImgName, const Fnd::Str& cellType);
    void updateDate(const std::shared_ptr<GameManage1234Model>& model);

    std::weak_ptr<CommendGameTypeView_4Delegate> delegate;
    // The height in points; 0 when nothing is shown.
    float viewH { 0 };
    // Rows per page of the grid.
    int lineCout { 0 };

    // The "更多 >" link's action.
    void to_moreGame();
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    void toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void collectionViewPageChange(std::int64_t page) override;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // The views, for the hosts' tests and pictures.
    const std::shared_ptr<UI::View>& card() const { return m_welfareZoneViewBg; }
    const std::shared_ptr<UI::CollectionView>& grid() const { return m_welfareZoneCollectView; }
    const std::shared_ptr<UI::PageControl>& pageDots() const { return m_welfareZoneCollectPage; }
    const std::shared_ptr<UI::Label>& titleLabel() const { return welfareLab; }
    const std::shared_ptr<UI::Button>& moreButton() const { return m_moreBtn; }
    const std::shared_ptr<CommendGameWelfareZoneFlowLayout>& layout() const { return m_welfareLayout; }
    // The games in grid order, the last page filled up.
    const std::vector<std::shared_ptr<GameModel>>& games() const { return m_welfareZoneArray; }

private:
    void build(const Fnd::Str& cellType);
    // Rows, games and viewH from the record.
    void takeGames();
    // The genre id of the record's param when its text is an integer of at least 1 (digits
    // only); nil otherwise.
    Fnd::Str moreGenreId() const;
    int pageCount() const;

    std::shared_ptr<UI::View> m_welfareZoneViewBg;
    std::shared_ptr<UI::View> m_titleBar;
    std::shared_ptr<UI::CollectionView> m_welfareZoneCollectView;
    std::shared_ptr<GameManage1234Model> m_manageModel;
    std::vector<std::shared_ptr<GameModel>> m_welfareZoneArray;
    std::shared_ptr<CommendGameWelfareZoneFlowLayout> m_welfareLayout;
    std::shared_ptr<UI::PageControl> m_welfareZoneCollectPage;
    std::shared_ptr<UI::Label> welfareLab;
    std::shared_ptr<UI::Button> m_moreBtn;
    std::string m_cellTypeStr;
};
