#pragma once

#include "account/login/RememberedNamesView.h"

class MoreAccountViewDelegate;

// The drop-down of the account login screen: every remembered login name of table acc,
// newest first, read when it is made.
class MoreAccountView : public RememberedNamesView {
public:
    UI_OBJECT_IDENTITY(MoreAccountView, RememberedNamesView)
    static std::shared_ptr<MoreAccountView> make(const Gfx::Rect& frame, int showY);

    std::weak_ptr<MoreAccountViewDelegate> delegate;

protected:
    void chosen(const std::string& name) override;
};
