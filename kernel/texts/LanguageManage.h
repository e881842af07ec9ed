#pragma once

#include "kernel/texts/TextArray.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/Str.h"

// The text tables of the language in use. Screens keep a table and read entries by fixed
// index; a language switch replaces the contents of every table in place, so a kept table
// shows the new language. One instance per Environment: `env.get<LanguageManage>()`.
class LanguageManage {
public:
    // Makes the seventeen tables and fills them for the language choice.
    explicit LanguageManage(Fnd::Environment&);
    LanguageManage(const LanguageManage&) = delete;
    LanguageManage& operator=(const LanguageManage&) = delete;

    // The instance of the current Environment.
    static LanguageManage& shared();

    // The user's choice of script, written by the user centre: "zh-Hans" or "zh-Hant".
    static constexpr const char* languageDataKey = "languageData";

    // Fills the tables for the choice: traditional when "languageData" (when it is valid
    // text), else the system's preferred language, begins with "zh-Hant"; else simplified.
    void setLanguage();
    void setSimplifiedChineseData();
    void setTraditionalChineseData();
    // Puts the English login texts into loginTextData.
    void setEnglishData();

    // The first of the system's preferred languages ("zh-Hant-TW", "en-US"); nil when none.
    static Fnd::Str getPreferredLanguage();
    // The language choice above, as read now.
    static bool usesTraditionalCharacters();

    TextArrayRef tabbarTextData;
    TextArrayRef homeTextData;
    TextArrayRef discoverTextData;
    TextArrayRef applyFeedbackTextData;
    TextArrayRef userCenterTextData;
    TextArrayRef gameCenterTextData;
    TextArrayRef searchTextData;
    TextArrayRef gameDetailTextData;
    TextArrayRef loginTextData;
    TextArrayRef forgetPasswordTextData; // stays null
    TextArrayRef switchAccountTextData;
    TextArrayRef bindTextData;
    TextArrayRef payTypeTextData;
    TextArrayRef currencyTextData;
    TextArrayRef rechargeTextData;
    TextArrayRef rechargeEjectTextData;
    TextArrayRef rechargeChoseAmountTextData;
    TextArrayRef payDoTextData; // stays null
    TextArrayRef serviceTextData; // stays null
    TextArrayRef netWorkMessageTextData;

private:
    template<class Builder>
    void copyTables(const Builder&);
};
