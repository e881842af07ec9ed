#include "kernel/texts/LanguageSimplifiedChinese.h"

#include "kernel/texts/ComplaintEmail.h"

namespace {
namespace simplifiedTextTables {
#include "kernel/texts/SimplifiedTexts.inc"
}
}

LanguageSimplifiedChinese::LanguageSimplifiedChinese()
{
    setLoginData();
    setHomeData();
    setApplyFeedbackData();
    setGameCenterData();
    setGameDetailData();
    setSearchData();
    setRechargeData();
    setNetWorkMessageData();
}

void LanguageSimplifiedChinese::setLoginData()
{
    using namespace simplifiedTextTables;
    loginTextData = makeTextArray(hans_loginTextData);
    switchAccountTextData = makeTextArray(hans_switchAccountTextData);
    bindTextData = makeTextArray(hans_bindTextData);
}

void LanguageSimplifiedChinese::setHomeData()
{
    using namespace simplifiedTextTables;
    tabbarTextData = makeTextArray(hans_tabbarTextData);
    homeTextData = makeTextArray(hans_homeTextData);
    discoverTextData = makeTextArray(hans_discoverTextData);
    userCenterTextData = makeTextArray(hans_userCenterTextData);
    (*userCenterTextData)[complaintEmailTextIndex] += complaintEmailAddress();
}

void LanguageSimplifiedChinese::setApplyFeedbackData()
{
    applyFeedbackTextData = makeTextArray(simplifiedTextTables::hans_applyFeedbackTextData);
}

void LanguageSimplifiedChinese::setGameCenterData()
{
    gameCenterTextData = makeTextArray(simplifiedTextTables::hans_gameCenterTextData);
}

void LanguageSimplifiedChinese::setGameDetailData()
{
    gameDetailTextData = makeTextArray(simplifiedTextTables::hans_gameDetailTextData);
}

void LanguageSimplifiedChinese::setSearchData()
{
    searchTextData = makeTextArray(simplifiedTextTables::hans_searchTextData);
}

void LanguageSimplifiedChinese::setRechargeData()
{
    using namespace simplifiedTextTables;
    payTypeTextData = makeTextArray(hans_payTypeTextData);
    currencyTextData = makeTextArray(hans_currencyTextData);
    rechargeTextData = makeTextArray(hans_rechargeTextData);
    rechargeEjectTextData = makeTextArray(hans_rechargeEjectTextData);
    rechargeChoseAmountTextData = makeTextArray(hans_rechargeChoseAmountTextData);
}

void LanguageSimplifiedChinese::setNetWorkMessageData()
{
    netWorkMessageTextData = makeTextArray(simplifiedTextTables::hans_netWorkMessageTextData);
}
