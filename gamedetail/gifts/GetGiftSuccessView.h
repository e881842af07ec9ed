#pragma once

#include "gamedetail/gifts/GiftPopView.h"

#include <memory>
#include <string>

class GetSuccessViewDelegate;

// The pop-up of a successful claim: the code with a copy button, and a button to the user's
// own gifts that tells the delegate and then closes.
class GetGiftSuccessView : public GiftPopView {
public:
    UI_OBJECT_IDENTITY(GetGiftSuccessView, GiftPopView)

    static std::shared_ptr<GetGiftSuccessView> make(const Gfx::Rect& frame, const std::string& code);

    std::weak_ptr<GetSuccessViewDelegate> delegate;
    const std::string& code() const { return m_code; }

    void to_myGift();
    void copyDHM() { copyCode(m_code); }

private:
    void initSubview();

    std::string m_code;
};
