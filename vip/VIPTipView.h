#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

// The announcement that the edition is given away for a limited time: a card with an install
// button that does nothing and, for type 1, a "暂不需要" button that closes it.
class VIPTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(VIPTipView, UI::View)

    // initWithFrame:type:
    static std::shared_ptr<VIPTipView> make(const Gfx::Rect& frame, std::int32_t type);

    void installToolNow() { }
    void close() { removeFromSuperview(); }

    std::int32_t showType() const { return m_showType; }
    const std::shared_ptr<UI::View>& backView() const { return m_backView; }

private:
    void initSubview();

    std::int32_t m_showType { 0 };
    std::shared_ptr<UI::View> m_backView;
};
