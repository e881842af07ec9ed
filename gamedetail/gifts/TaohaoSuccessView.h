#pragma once

#include "gamedetail/gifts/GiftPopView.h"

#include <memory>
#include <string>

// The pop-up of a successful shared-code draw ("淘号"): the code with a copy button and a
// note that shared codes may already be used.
class TaohaoSuccessView : public GiftPopView {
public:
    UI_OBJECT_IDENTITY(TaohaoSuccessView, GiftPopView)

    static std::shared_ptr<TaohaoSuccessView> make(const Gfx::Rect& frame, const std::string& code);

    const std::string& code() const { return m_code; }
    void copyDHM() { copyCode(m_code); }

private:
    void initSubview();

    std::string m_code;
};
