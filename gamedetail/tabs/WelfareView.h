#pragma once

#include "gamedetail/HtmlFoldCard.h"

#include <memory>

class GameModel;
class WelfareViewDelegate;

// The welfare card of BT games: the game's welfare text ("benefit_content", server HTML),
// folded, with "查看全部福利".
class WelfareView : public HtmlFoldCard {
public:
    UI_OBJECT_IDENTITY(WelfareView, HtmlFoldCard)

    static std::shared_ptr<WelfareView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    std::weak_ptr<WelfareViewDelegate> delegate;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }

protected:
    void reportShowMore(double delta) override;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
