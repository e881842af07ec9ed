#pragma once

#include "screenparts/cards/CommendGameTypeView_3Delegate.h"
#include "screenparts/cards/CommendGameTypeView_3_cellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameManage1234Model;

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class ImageView;
class Label;
}

// The "限时折扣" module of the home pages: a white card with the title, an optional bracketed
// tip, a clock and a count-down to the end of the offer, a sideways strip of discounted games
// and a "更多 >" link to the discount-zone collection. The "old" form is made from a reply
// dictionary ("game_items", "param"), the "new" form from a module record. The count-down
// ticks every second in the common modes (also while a page scrolls); its timer holds the
// module weakly and stops when the module goes away.
class CommendGameTypeView_3 : public UI::View,
                              public UI::CollectionViewDataSource,
                              public UI::CollectionViewDelegateFlowLayout,
                              public CommendGameTypeView_3_cellDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGameTypeView_3, UI::View)

    // initWithGameData: the "old" form.
    static std::shared_ptr<CommendGameTypeView_3> makeWithGameData(const Fnd::Json& dict);
    // initWithGameNewData: the "new" form.
    static std::shared_ptr<CommendGameTypeView_3> makeWithGameNewData(const std::shared_ptr<GameManage1234Model>& model);
    void updateDate(const Fnd::Json& dict);
    void updateNewDate(const std::shared_ptr<GameManage1234Model>& model);
    void dealloc() override;

    // The height the module takes: 180 design points with data, 0 without.
    float viewH { 0 };
    std::weak_ptr<CommendGameTypeView_3Delegate> delegate;

    // The "更多 >" action: the discount-zone collection of the module's id, pushed.
    void to_gameCollectDiscountZone();
    void toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    // One tick of the count-down.
    void timerRun();

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // "old" or "new".
    const std::string& form() const { return m_stateStr; }
    const std::vector<std::shared_ptr<GameModel>>& games() const { return m_willPlayGameAry; }
    const std::shared_ptr<Fnd::Timer>& timer() const { return m_timer; }

    std::shared_ptr<UI::View> exclusiveActLineView;
    std::shared_ptr<UI::Label> m_commendLimitedTitle;
    std::shared_ptr<UI::Label> m_commendLimitedTitleTip;
    std::shared_ptr<UI::ImageView> willPlayIcon;
    std::shared_ptr<UI::Label> m_commendLimitedTime_1;
    std::shared_ptr<UI::CollectionView> m_willPlayCollectView;
    std::shared_ptr<UI::Button> m_moreBtn;

private:
    static std::shared_ptr<CommendGameTypeView_3> makeModule(bool hasData);
    void takeGames();
    void takeEndTime();
    void build();
    // Title and tip of the current form, laid out with the bar, clock and count-down.
    void layOutTitle();

    std::shared_ptr<GameManage1234Model> m_manageModel;
    Fnd::Json m_willPlayGameData { Fnd::Json::object() };
    std::vector<std::shared_ptr<GameModel>> m_willPlayGameAry;
    std::string m_stateStr;
    std::int32_t m_endTime { 0 };
    std::shared_ptr<Fnd::Timer> m_timer;
    std::shared_ptr<UI::View> m_card;
};
