#include "kernel/texts/LanguageTraditionalChinese.h"

#include "kernel/texts/ComplaintEmail.h"

namespace {
namespace traditionalTextTables {
#include "kernel/texts/TraditionalTexts.inc"
}
}

LanguageTraditionalChinese::LanguageTraditionalChinese()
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

void LanguageTraditionalChinese::setLoginData()
{
    using namespace traditionalTextTables;
    loginTextData = makeTextArray(hant_loginTextData);
    switchAccountTextData = makeTextArray(hant_switchAccountTextData);
    bindTextData = makeTextArray(hant_bindTextData);
}

void LanguageTraditionalChinese::setHomeData()
{
    using namespace traditionalTextTables;
    tabbarTextData = makeTextArray(hant_tabbarTextData);
    homeTextData = makeTextArray(hant_homeTextData);
    discoverTextData = makeTextArray(hant_discoverTextData);
    userCenterTextData = makeTextArray(hant_userCenterTextData);
    (*userCenterTextData)[complaintEmailTextIndex] += complaintEmailAddress();
}

void LanguageTraditionalChinese::setApplyFeedbackData()
{
    applyFeedbackTextData = makeTextArray(traditionalTextTables::hant_applyFeedbackTextData);
}

void LanguageTraditionalChinese::setGameCenterData()
{
    gameCenterTextData = makeTextArray(traditionalTextTables::hant_gameCenterTextData);
}

void LanguageTraditionalChinese::setGameDetailData()
{
    gameDetailTextData = makeTextArray(traditionalTextTables::hant_gameDetailTextData);
}

void LanguageTraditionalChinese::setSearchData()
{
    searchTextData = makeTextArray(traditionalTextTables::hant_searchTextData);
}

void LanguageTraditionalChinese::setRechargeData()
{
    using namespace traditionalTextTables;
    payTypeTextData = makeTextArray(hant_payTypeTextData);
    currencyTextData = makeTextArray(hant_currencyTextData);
    rechargeTextData = makeTextArray(hant_rechargeTextData);
    rechargeEjectTextData = makeTextArray(hant_rechargeEjectTextData);
    rechargeChoseAmountTextData = makeTextArray(hant_rechargeChoseAmountTextData);
}

void LanguageTraditionalChinese::setNetWorkMessageData()
{
    netWorkMessageTextData = makeTextArray(traditionalTextTables::hant_netWorkMessageTextData);
}
