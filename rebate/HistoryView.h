#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <memory>

class HistoryViewDelegate;

namespace UI {
class ScrollView;
}

// The pop-up of the server and role entries remembered for a sub-account of a game: a card
// of rows over a dimmed backdrop; a tap chooses a row, "确定" removes the picker and tells the
// delegate the chosen entry (null when none), a tap on the backdrop removes it silently.
class HistoryView : public UI::View {
public:
    UI_OBJECT(HistoryView, UI::View)

    static constexpr double rowHeight = 72;

    using UI::View::initWithFrame;
    static std::shared_ptr<HistoryView> initWithFrame(const Gfx::Rect& frame, const Fnd::Json& accAry, const Fnd::Str& name);
    // The card's height for `count` entries: count x 72 + 96 up to four, 456 beyond.
    static double cardHeight(std::size_t count);
    // The rows' visible height: count x 72 up to four, five rows beyond.
    static double listHeight(std::size_t count);
    // "servername，role_name" and "，role_id" unless the role id is empty.
    static std::string rowText(const Fnd::Json& entry);

    void btnClick(std::int64_t tag);
    void containClick();
    void closeView();

    std::weak_ptr<HistoryViewDelegate> delegate;
    Fnd::Json accAry;
    Fnd::Str gamename;
    Fnd::Json chosedDic;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> card;

private:
    void initSubview();
};
