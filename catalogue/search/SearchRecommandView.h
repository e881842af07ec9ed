#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

class SearchRecommandViewDelegate;

namespace UI {
class Button;
class View;
}

// The page the search screen shows while no result list is on screen: a not-found notice
// (after a search found nothing), the hot block (two columns of server-chosen cards and a
// featured picture, each opening its target through the router) and the history block (the
// words of the local search history as chips, newest first, with a delete mode).
//
// A chip is as wide as its word's first 7 characters + 34 and shows the whole word cut at its
// end; a chip that does not fit the rest of its row opens the next row at x 15. Chip k is
// tagged 1000 + k and stands for hisAry[k].
class SearchRecommandView : public UI::ScrollView {
public:
    UI_OBJECT(SearchRecommandView, UI::ScrollView)

    static constexpr int chipTag = 1000;
    static constexpr int cardTag = 100;
    // Characters of a word that size its chip.
    static constexpr std::size_t chipCharacters = 7;

    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<SearchRecommandViewDelegate> scrollDelegate() const { return m_scrollDelegate.lock(); }
    void setScrollDelegate(std::weak_ptr<SearchRecommandViewDelegate> delegate) { m_scrollDelegate = std::move(delegate); }
    // Builds the hot block from the reply's data ("s_best", "s_best_pic").
    void setData(const Fnd::Json& dict);
    // Redraws the history from the database: 0 plain chips, 1 chips with their close icon.
    void setHistoryData(int mode);
    // Back to the normal page: the notice hidden, the blocks from the top.
    void resetRecommandView();
    // The not-found notice above the other blocks.
    void setRecommandNoneView();

    void startDelete();
    void finishDelete();
    void deleteAllRecord();

    // The chip width for a word: its first 7 characters in the system font 14 (at most 200) + 34.
    static double chipWidth(const std::string& word);

    int is_delete { 0 };
    std::vector<Fnd::Json> gameAry;
    Fnd::Json picDict { Fnd::Json::missing() };
    std::vector<std::string> hisAry;
    std::shared_ptr<UI::View> hotView;
    std::shared_ptr<UI::View> hisView;
    std::shared_ptr<UI::View> noneView;
    std::shared_ptr<UI::Button> deleteBtn;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Button> deleteAllBtn;
    std::shared_ptr<UI::Button> finishBtn;

private:
    void initSubview();
    void addHisView();
    void addNoneView();
    std::shared_ptr<UI::Button> createBtn1(const Fnd::Json& entry, std::size_t index);
    std::shared_ptr<UI::Button> createBtn2(const std::string& word, double width, int mode);
    void btnClick1(std::size_t index);
    void btnClick2(std::int64_t tag);
    void picClick();
    // The history block under the hot block (at y `top`) and the content size, + `extra` below.
    void placeBlocks(double top, double extra);

    double m_hotHeight { 0 };
    std::vector<std::shared_ptr<UI::View>> m_hotParts;
    std::weak_ptr<SearchRecommandViewDelegate> m_scrollDelegate;
};
