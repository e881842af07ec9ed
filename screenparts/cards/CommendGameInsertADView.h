#pragma once

#include "screenparts/cards/CommendLimitCollectionViewCellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CarouselParam.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class CommendGameInsertADViewDelegate;
class GameModel;

namespace UI {
class CardCarousel;
class CollectionView;
}

// An advertisement between the modules of a home page. The record's tp_type picks the layout:
// 1 a picture with a tag and a caption, 2 a titled picture with a caption band, 3 a background
// with a strip of game cards, 5 a carousel of slides; any other type is an empty view of
// height 0. Taps go to the host (the weak delegate).
class CommendGameInsertADView : public UI::View,
                                public UI::CollectionViewDataSource,
                                public UI::CollectionViewDelegate,
                                public CommendLimitCollectionViewCellDelegate {
public:
    UI_OBJECT(CommendGameInsertADView, UI::View)

    // The module of a record, with the slides of layout 5 (copied; a missing list is empty).
    static std::shared_ptr<CommendGameInsertADView> initWithGameModel(std::shared_ptr<GameModel> record, const Fnd::Json& showList);
    // The height of a layout: s(160), s(202), s(210), s(70), else 0.
    static double heightForType(std::int32_t tpType);

    // Layouts 1 and 2: the record's own jump.
    void click_toActJump();
    void toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    const Fnd::Json& getData() const { return m_showList; }
    // Gives the carousel the stored slides again; the argument is not used.
    void updataBanner(const Fnd::Json& unused = Fnd::Json::missing());
    // The jump record of slide `index` (layout 5): its page_type, and its param when that is
    // present; null past the list.
    std::shared_ptr<GameModel> slideRecord(std::int64_t index) const;

    std::shared_ptr<GameModel> gameModel;
    Fnd::Json m_showList { Fnd::Json::array() };
    double viewH { 0 };
    std::weak_ptr<CommendGameInsertADViewDelegate> delegate;
    std::shared_ptr<UI::CardCarousel> viewOne;
    UI::CarouselParam param;
    // Layout 3's strip.
    std::shared_ptr<UI::CollectionView> stripView;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

private:
    void buildPictureWithTag();
    void buildTitledPicture();
    void buildGameStrip();
    void buildCarousel();
    void addJumpButton(const std::shared_ptr<UI::View>& container);
    std::shared_ptr<GameModel> stripGame(std::int64_t index) const;
};
