#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class ChargeActViewDelegate;
class CheckAllBtn;
class GameModel;

// A card of activity rows (type 1, the game's "activity") or strategy rows (type 2, its
// "strategy", folded to three with "查看全部攻略"), 40 points a row; the reward-application
// button for H5 games that offer one.
class ChargeActView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ChargeActView, UI::View)

    static std::shared_ptr<ChargeActView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game, std::int32_t type,
        const std::shared_ptr<ChargeActViewDelegate>& delegate = nullptr);

    std::weak_ptr<ChargeActViewDelegate> delegate;
    std::int32_t type() const { return m_type; }
    const Fnd::Json& actAry() const { return m_actAry; }
    const std::shared_ptr<UI::View>& actView() const { return m_actView; }
    const std::shared_ptr<CheckAllBtn>& moreBtn() const { return m_moreBtn; }

    // The fold button's action (type 2).
    void expandAct();
    // A tap on row `tag`.
    void rowTap(std::int64_t tag);

private:
    void initSubview();
    // The rows 0 ..< count in a new actView at y 10.
    void buildRows(std::size_t count);

    std::shared_ptr<GameModel> m_gameModel;
    std::int32_t m_type { 1 };
    Fnd::Json m_actAry { Fnd::Json::missing() };
    std::shared_ptr<UI::View> m_actView;
    std::shared_ptr<CheckAllBtn> m_moreBtn;
};
