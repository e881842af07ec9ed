#pragma once

#include "home/modules/CommendGameTypeView_6LayoutDelegate.h"
#include "home/sections/CommendGameTypeView_6CellDelegate.h"
#include "home/sections/CommendGameTypeView_6Delegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class CommendGameTypeView_6Layout;
namespace UI {
class CollectionView;
class Label;
class PageControl;
}

// The "游戏攻略" module of the recommend page: a grey card with its title, "更多 >" to the guide
// list, a horizontal strip of guide cards, one card a swipe, and page dots under it. The strip's
// paged layout takes the strip's delegate at its first layout pass and reports its pages
// through `collectionViewPageChange`.
class CommendGameTypeView_6 : public UI::View,
                              public UI::CollectionViewDataSource,
                              public UI::CollectionViewDelegateFlowLayout,
                              public CommendGameTypeView_6CellDelegate,
                              public CommendGameTypeView_6LayoutDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGameTypeView_6, UI::View)

    static constexpr const char* cellIdentifier = "CommendGameTypeView_6Cell";

    // The guides (a nil array makes a module 0 high) and an image name kept for the module
    // ("qj_home_suspend2" when empty).
    static std::shared_ptr<CommendGameTypeView_6> initWithGameData(const Fnd::Json& guides, const Fnd::Str& iconImgName);
    void updateDate(const Fnd::Json& guides);
    // "更多 >": the guide list, through the delegate.
    void to_more();
    // The page the strip's layout reports (where a drag begins and where it settles), shown by
    // the dots.
    void collectionViewPageChange(std::int64_t page) override;
    void toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;

    double viewH { 0 };
    std::weak_ptr<CommendGameTypeView_6Delegate> delegate;

    Fnd::Json m_welfareZoneArray { Fnd::Json::array() };
    std::shared_ptr<CommendGameTypeView_6Layout> m_welfareLayout;
    std::shared_ptr<UI::CollectionView> m_welfareZoneCollectView;
    std::shared_ptr<UI::PageControl> m_welfareZoneCollectPage;
    std::shared_ptr<UI::Label> welfareLab;
    std::string m_iconImgName;

private:
    void buildViews();
    int guideCount() const;
};
