#pragma once

#include "account/login/RememberedNamesView.h"

class MorePhoneAccountViewDelegate;

// The drop-down of the mobile-code login screen: a copy of the numbers it is given.
class MorePhoneAccountView : public RememberedNamesView {
public:
    UI_OBJECT_IDENTITY(MorePhoneAccountView, RememberedNamesView)
    static std::shared_ptr<MorePhoneAccountView> make(const Gfx::Rect& frame, int showY, const std::vector<std::string>& phoneList);

    std::weak_ptr<MorePhoneAccountViewDelegate> delegate;

protected:
    void chosen(const std::string& name) override;
};
