/*
 * Fills the drop-down with the account names read from the local database and passes a picked name
 * to the delegate, if that still exists.
 */
#include "account/login/MoreAccountView.h"

#include "account/login/MoreAccountViewDelegate.h"
#include "api/store/DBHelper.h"
#include "api/store/DBResultSet.h"

std::shared_ptr<MoreAccountView> MoreAccountView::make(const Gfx::Rect& frame, int showY)
{
    auto view = makeView<MoreAccountView>(frame);
    view->showY = showY;
    DBHelper database;
    auto rows = database.getAllAccount();
    while (rows.next())
        view->m_accountList.push_back(rows.stringForColumn("account").utf8());
    // Must come after the names and showY are set, since the layout is computed from both.
    view->buildList();
    return view;
}

void MoreAccountView::chosen(const std::string& name)
{
    if (auto target = delegate.lock())
        target->chooseAccount(name);
}
