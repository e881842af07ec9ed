#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "gamedetail/tabs/ChargeActViewDelegate.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActModel;
class BTActScrollDelegate;
class ChargeActView;
class GameModel;

namespace UI {
class Button;
class ImageView;
}

// The activity tab of the game detail page: for BT games a card of the game's activities, for
// the others the discount, trial and voucher rows followed by the activities; an empty-state
// picture when there is nothing to list. Everything comes from the game record; every tap
// goes to the delegate. It scrolls with its page as one surface (NestedScrollTab).
class BTActScroll : public UI::View, public NestedScrollTab, public UI::ScrollViewDelegate, public ChargeActViewDelegate {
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
    void chargeActView_to_actDetail(const std::shared_ptr<ActModel>& act, ChargeActView& view) override;
    void chargeActView_showMore(double, const char*, ChargeActView&) override { }

    // The card of games that are not BT games, and that of BT games; null when not made.
    const std::shared_ptr<UI::View>& couponView() const { return m_couponView; }
    const std::shared_ptr<ChargeActView>& actView() const { return m_actView; }
    const std::shared_ptr<UI::ImageView>& noneImg() const { return m_noneImg; }

protected:
    UI::ScrollView* nestedList() const override { return m_mainScroll.get(); }

private:
    void buildBTGame();
    void buildOtherGame();
    // A row of the card: its pill over `pillColor` (nullopt: the purple gradient), its text, the
    // arrow unless `arrow` is false, a line at its foot unless `line` is false; a tap runs `action`.
    std::shared_ptr<UI::Button> addRow(double y, const std::string& pill, std::optional<std::uint32_t> pillColor,
        const Gfx::AttributedText& text, bool arrow, bool line, std::function<void()> action);

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::View> m_couponView;
    std::shared_ptr<ChargeActView> m_actView;
    std::shared_ptr<UI::ImageView> m_noneImg;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::vector<std::shared_ptr<ActModel>> m_actAry;
};
