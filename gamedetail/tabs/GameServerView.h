#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameModel;

namespace UI {
class ScrollView;
}

// The open-server timeline of a game: the title row and a strip of servers, three to a
// page, with "今日" for servers opening today and the servers still to open in blue; a
// note when the game lists none. Its content fills the top 100 points of its frame.
class GameServerView : public UI::View {
public:
    UI_OBJECT_IDENTITY(GameServerView, UI::View)

    static std::shared_ptr<GameServerView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    // One record per server, in list order.
    const std::vector<std::shared_ptr<GameModel>>& serverAry() const { return m_serverAry; }
    const std::shared_ptr<UI::ScrollView>& scrollView() const { return m_scrollView; }
    // A server's time text: "今日 HH:mm" on the present day, else "MM-dd HH:mm".
    static std::string timeText(std::int64_t begin, std::int64_t now);
    // The width of one server cell.
    double viewW() const { return m_viewW; }

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
    std::vector<std::shared_ptr<GameModel>> m_serverAry;
    std::shared_ptr<UI::ScrollView> m_scrollView;
    double m_viewW { 0 };
};
