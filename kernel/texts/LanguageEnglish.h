/*
 * Holds English texts in the same table form as the Chinese builders, so LanguageManage can copy
 * the login table.
 */
#pragma once

#include "kernel/texts/TextArray.h"

// English login texts; no language choice selects them.
class LanguageEnglish {
public:
    LanguageEnglish();

    TextArrayRef loginTextData;
    // The constructor does not fill this table or those below; they stay null.
    TextArrayRef registerTextData;
    TextArrayRef userNameRegisterTextData;
    TextArrayRef serviceClauseTextData;
    TextArrayRef forgetPasswordTextData;
    TextArrayRef switchAccountTextData;
    TextArrayRef bindTextData;
    TextArrayRef rechargeTextData;
    TextArrayRef rechargeEjectTextData;
    TextArrayRef rechargeChoseAmountTextData;
    TextArrayRef payDoTextData;
    TextArrayRef netWorkMessageTextData;
};
