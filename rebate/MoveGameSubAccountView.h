#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class MoveGameSubAccountViewDelegate;

// The transfer form's sub-account chooser over a dimmed veil: "请选择账号" and one row per
// entry showing its "xh_showname" (tag 100 + index). A row closes the chooser and hands its
// entry to the delegate; a tap outside the box only closes.
class MoveGameSubAccountView : public UI::View {
public:
    UI_OBJECT(MoveGameSubAccountView, UI::View)

    static std::shared_ptr<MoveGameSubAccountView> initWithFrameAry(const Gfx::Rect& frame, std::vector<Fnd::Json> entries);

    void close();
    void btnClick(std::int64_t tag);

    std::weak_ptr<MoveGameSubAccountViewDelegate> delegate;
    std::shared_ptr<UI::View> boxView;

private:
    void build();

    std::vector<Fnd::Json> trumpetAry;
};
