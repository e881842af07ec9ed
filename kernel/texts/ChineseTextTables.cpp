/*
 * Builds all the tables of one script during construction, each from its own list through
 * makeTextArray. The login, home and recharge groups have helpers, and the constructor makes the
 * remaining tables itself. Only the user-centre table is changed after it is made.
 */
#include "kernel/texts/ChineseTextTables.h"

#include "kernel/texts/ComplaintEmail.h"

ChineseTextTables::ChineseTextTables(const Lists& lists)
{
    setLoginData(lists);
    setHomeData(lists);
    applyFeedbackTextData = makeTextArray(lists.applyFeedback);
    gameCenterTextData = makeTextArray(lists.gameCenter);
    gameDetailTextData = makeTextArray(lists.gameDetail);
    searchTextData = makeTextArray(lists.search);
    setRechargeData(lists);
    netWorkMessageTextData = makeTextArray(lists.netWorkMessage);
}

void ChineseTextTables::setLoginData(const Lists& lists)
{
    loginTextData = makeTextArray(lists.login);
    switchAccountTextData = makeTextArray(lists.switchAccount);
    bindTextData = makeTextArray(lists.bind);
}

void ChineseTextTables::setHomeData(const Lists& lists)
{
    tabbarTextData = makeTextArray(lists.tabbar);
    homeTextData = makeTextArray(lists.home);
    discoverTextData = makeTextArray(lists.discover);
    // The table must exist before the address is appended to its complaint label. The label is
    // found by index 249, so the list needs at least 250 entries, and inserting one before it
    // would put the address after the wrong text.
    userCenterTextData = makeTextArray(lists.userCenter);
    (*userCenterTextData)[complaintEmailTextIndex] += complaintEmailAddress();
}

void ChineseTextTables::setRechargeData(const Lists& lists)
{
    payTypeTextData = makeTextArray(lists.payType);
    currencyTextData = makeTextArray(lists.currency);
    rechargeTextData = makeTextArray(lists.recharge);
    rechargeEjectTextData = makeTextArray(lists.rechargeEject);
    rechargeChoseAmountTextData = makeTextArray(lists.rechargeChoseAmount);
}
