#pragma once

#include "core/screens/NestedScrollTab.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class ActModel;
class BTActScrollDelegate;
class GameModel;

// The activity tab of the game detail page: for BT games a card of the game's activities, for
// the others the discount, trial and voucher rows followed by the activities; an empty-state
// picture when there is nothing to list. Everything comes from the game record; every tap
// goes to the delegate. It scrolls with its page as one surface (NestedScrollTab).
class BTActScroll : public UI::View, public NestedScrollTab, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(BTActScroll, UI::View)

    BTActScroll();
    ~BTActScroll() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<BTActScrollDelegate> delegate;
    void setDelegate(const std::shared_ptr<BTActScrollDelegate>& value) { delegate = value; }
    // The tab's own scroll view; the page sets its frame before `setGameModel`.
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    // Stores the game and builds the content, once; both frames must be set before.
    void setGameModel(const std::shared_ptr<GameModel>& game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    // The activities of the card of games that are not BT games, in row order.
    const std::vector<std::shared_ptr<ActModel>>& actAry() const { return m_actAry; }

    void scrollViewDidScroll(UI::ScrollView&) override;

protected:
    UI::ScrollView* nestedList() const override { return m_mainScroll.get(); }

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::vector<std::shared_ptr<ActModel>> m_actAry;
};
