#pragma once

#include "kernel/texts/TextArray.h"

#include <span>

// The tables of one script, each made and filled from its generated list (SimplifiedTexts.inc,
// TraditionalTexts.inc) in the builders' step order: login, home, apply feedback, game centre,
// game detail, search, recharge, network message. forgetPasswordTextData and payDoTextData are
// never made.
class ChineseTextTables {
public:
    // One script's generated lists, a list per table made.
    struct Lists {
        std::span<const char* const> login, switchAccount, bind;
        std::span<const char* const> tabbar, home, discover, userCenter;
        std::span<const char* const> applyFeedback, gameCenter, gameDetail, search;
        std::span<const char* const> payType, currency, recharge, rechargeEject, rechargeChoseAmount;
        std::span<const char* const> netWorkMessage;
    };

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

protected:
    explicit ChineseTextTables(const Lists&);

private:
    void setLoginData(const Lists&);
    void setHomeData(const Lists&);
    void setRechargeData(const Lists&);
};

// The Lists of the tables a generated file declares with the prefix `script` (hans, hant).
#define CHINESE_TEXT_LISTS(script)                                                                  \
    ChineseTextTables::Lists                                                                        \
    {                                                                                               \
        script##_loginTextData, script##_switchAccountTextData, script##_bindTextData,              \
            script##_tabbarTextData, script##_homeTextData, script##_discoverTextData,              \
            script##_userCenterTextData, script##_applyFeedbackTextData, script##_gameCenterTextData, \
            script##_gameDetailTextData, script##_searchTextData, script##_payTypeTextData,         \
            script##_currencyTextData, script##_rechargeTextData, script##_rechargeEjectTextData,   \
            script##_rechargeChoseAmountTextData, script##_netWorkMessageTextData                   \
    }
