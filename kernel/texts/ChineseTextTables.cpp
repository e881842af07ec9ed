#include "kernel/texts/ChineseTextTables.h"

#include "kernel/texts/ComplaintEmail.h"

namespace {

TextArrayRef made(std::span<const char* const> list) { return std::make_shared<TextArray>(list.begin(), list.end()); }

}

ChineseTextTables::ChineseTextTables(const Lists& lists)
{
    setLoginData(lists);
    setHomeData(lists);
    applyFeedbackTextData = made(lists.applyFeedback);
    gameCenterTextData = made(lists.gameCenter);
    gameDetailTextData = made(lists.gameDetail);
    searchTextData = made(lists.search);
    setRechargeData(lists);
    netWorkMessageTextData = made(lists.netWorkMessage);
}

void ChineseTextTables::setLoginData(const Lists& lists)
{
    loginTextData = made(lists.login);
    switchAccountTextData = made(lists.switchAccount);
    bindTextData = made(lists.bind);
}

void ChineseTextTables::setHomeData(const Lists& lists)
{
    tabbarTextData = made(lists.tabbar);
    homeTextData = made(lists.home);
    discoverTextData = made(lists.discover);
    userCenterTextData = made(lists.userCenter);
    (*userCenterTextData)[complaintEmailTextIndex] += complaintEmailAddress();
}

void ChineseTextTables::setRechargeData(const Lists& lists)
{
    payTypeTextData = made(lists.payType);
    currencyTextData = made(lists.currency);
    rechargeTextData = made(lists.recharge);
    rechargeEjectTextData = made(lists.rechargeEject);
    rechargeChoseAmountTextData = made(lists.rechargeChoseAmount);
}
