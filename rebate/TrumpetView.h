#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class TrumpetViewDelegate;

// The sub-account chooser: a card titled "请选择账号" over a dimmed backdrop, one 40-high row
// per entry showing its "username" (tag 100 + index). A row removes the chooser and hands its
// whole entry to the delegate; the backdrop only removes it.
class TrumpetView : public UI::View {
public:
    UI_OBJECT(TrumpetView, UI::View)

    using UI::View::initWithFrame;
    static std::shared_ptr<TrumpetView> initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary);

    void btnClick(std::int64_t tag);
    void close();

    Fnd::Json trumpetAry;
    std::weak_ptr<TrumpetViewDelegate> delegate;
    std::shared_ptr<UI::View> card;

private:
    void initSubview();
};
