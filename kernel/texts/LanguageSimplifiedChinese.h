#pragma once

#include "kernel/texts/TextArray.h"

// The text tables in simplified characters. Made only while LanguageManage copies them.
class LanguageSimplifiedChinese {
public:
    LanguageSimplifiedChinese();

    TextArrayRef tabbarTextData;
    TextArrayRef homeTextData;
    TextArrayRef discoverTextData;
    TextArrayRef applyFeedbackTextData;
    TextArrayRef userCenterTextData;
    TextArrayRef gameCenterTextData;
    TextArrayRef searchTextData;
    TextArrayRef gameDetailTextData;
    TextArrayRef loginTextData;
    TextArrayRef forgetPasswordTextData; // never made
    TextArrayRef switchAccountTextData;
    TextArrayRef bindTextData;
    TextArrayRef payTypeTextData;
    TextArrayRef currencyTextData;
    TextArrayRef rechargeTextData;
    TextArrayRef rechargeEjectTextData;
    TextArrayRef rechargeChoseAmountTextData;
    TextArrayRef payDoTextData; // never made
    TextArrayRef netWorkMessageTextData;

private:
    void setLoginData();
    void setHomeData();
    void setApplyFeedbackData();
    void setGameCenterData();
    void setGameDetailData();
    void setSearchData();
    void setRechargeData();
    void setNetWorkMessageData();
};
