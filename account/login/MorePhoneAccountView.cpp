/*
 * Fills the drop-down with the caller's numbers and passes a picked one to the delegate, if that
 * still exists.
 */
#include "account/login/MorePhoneAccountView.h"

#include "account/login/MorePhoneAccountViewDelegate.h"

std::shared_ptr<MorePhoneAccountView> MorePhoneAccountView::make(
    const Gfx::Rect& frame, int showY, const std::vector<std::string>& phoneList)
{
    auto view = makeView<MorePhoneAccountView>(frame);
    view->showY = showY;
    view->m_accountList = phoneList;
    // Reads the list and showY, so both are set first.
    view->buildList();
    return view;
}

void MorePhoneAccountView::chosen(const std::string& name)
{
    if (auto target = delegate.lock())
        target->chooseAccount(name);
}
