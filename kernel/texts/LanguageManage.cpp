/*
 * Chooses a script and loads its texts into tables that live as long as the manager. A stored
 * choice is consulted before the system language, then a temporary builder makes the whole set for
 * that script. copyTables moves the contents over table by table, leaving the array objects in
 * place so that references held by screens stay good.
 */
#include "kernel/texts/LanguageManage.h"

#include "kernel/texts/LanguageEnglish.h"
#include "kernel/texts/LanguageSimplifiedChinese.h"
#include "kernel/texts/LanguageTraditionalChinese.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"

#include <string_view>

namespace {

// A case-sensitive prefix test: "zh-Hant" and "zh-Hant-TW" pass, "zh-Hans" and "en-US" do not.
bool beginsWithTraditionalScript(const Fnd::Str& language)
{
    return std::string_view(language).starts_with("zh-Hant");
}

void replaceTableContents(const TextArrayRef& table, const TextArrayRef& contents)
{
    if (!table)
        return;
    // Assigns through the reference, not to it. Replacing the pointer would leave screens holding
    // the old array with the old language. A null source empties the table, so no text of the
    // former language remains.
    if (contents)
        *table = *contents;
    else
        table->clear();
}

}

LanguageManage::LanguageManage(Fnd::Environment&)
    : tabbarTextData(std::make_shared<TextArray>())
    , homeTextData(std::make_shared<TextArray>())
    , discoverTextData(std::make_shared<TextArray>())
    , applyFeedbackTextData(std::make_shared<TextArray>())
    , userCenterTextData(std::make_shared<TextArray>())
    , gameCenterTextData(std::make_shared<TextArray>())
    , searchTextData(std::make_shared<TextArray>())
    , gameDetailTextData(std::make_shared<TextArray>())
    , loginTextData(std::make_shared<TextArray>())
    , switchAccountTextData(std::make_shared<TextArray>())
    , bindTextData(std::make_shared<TextArray>())
    , payTypeTextData(std::make_shared<TextArray>())
    , currencyTextData(std::make_shared<TextArray>())
    , rechargeTextData(std::make_shared<TextArray>())
    , rechargeEjectTextData(std::make_shared<TextArray>())
    , rechargeChoseAmountTextData(std::make_shared<TextArray>())
    , netWorkMessageTextData(std::make_shared<TextArray>())
{
    // Comes after the tables are made, because replaceTableContents skips a null table and would
    // leave it unfilled.
    setLanguage();
}

LanguageManage& LanguageManage::shared()
{
    return Fnd::Environment::current().get<LanguageManage>();
}

Fnd::Str LanguageManage::getPreferredLanguage()
{
    return Fnd::UserDefaults::standard().arrayForKey("AppleLanguages")[0].str();
}

bool LanguageManage::usesTraditionalCharacters()
{
    auto choice = Fnd::UserDefaults::standard().objectForKey(languageDataKey);
    // A valid stored choice decides alone: with "zh-Hans" stored and "zh-Hant-TW" as the system
    // language, the result is simplified. The system language counts only when no valid text is
    // stored.
    if (Fnd::isValidText(choice))
        return beginsWithTraditionalScript(choice.str());
    return beginsWithTraditionalScript(getPreferredLanguage());
}

void LanguageManage::setLanguage()
{
    if (usesTraditionalCharacters())
        setTraditionalChineseData();
    else
        setSimplifiedChineseData();
}

void LanguageManage::setSimplifiedChineseData()
{
    // The builder is a temporary that lasts until copyTables returns; every switch builds its
    // tables anew.
    copyTables(LanguageSimplifiedChinese());
}

void LanguageManage::setTraditionalChineseData()
{
    copyTables(LanguageTraditionalChinese());
}

void LanguageManage::setEnglishData()
{
    // Only the login table changes, to the nine English entries; the other tables keep their
    // script until the next full switch.
    replaceTableContents(loginTextData, LanguageEnglish().loginTextData);
}

template<class Builder>
void LanguageManage::copyTables(const Builder& builder)
{
    // Each table a builder makes needs its line here; one left out would stay empty after
    // construction.
    replaceTableContents(tabbarTextData, builder.tabbarTextData);
    replaceTableContents(homeTextData, builder.homeTextData);
    replaceTableContents(discoverTextData, builder.discoverTextData);
    replaceTableContents(applyFeedbackTextData, builder.applyFeedbackTextData);
    replaceTableContents(userCenterTextData, builder.userCenterTextData);
    replaceTableContents(gameCenterTextData, builder.gameCenterTextData);
    replaceTableContents(gameDetailTextData, builder.gameDetailTextData);
    replaceTableContents(searchTextData, builder.searchTextData);
    replaceTableContents(loginTextData, builder.loginTextData);
    replaceTableContents(switchAccountTextData, builder.switchAccountTextData);
    replaceTableContents(bindTextData, builder.bindTextData);
    replaceTableContents(payTypeTextData, builder.payTypeTextData);
    replaceTableContents(currencyTextData, builder.currencyTextData);
    replaceTableContents(rechargeTextData, builder.rechargeTextData);
    replaceTableContents(rechargeEjectTextData, builder.rechargeEjectTextData);
    replaceTableContents(rechargeChoseAmountTextData, builder.rechargeChoseAmountTextData);
    replaceTableContents(netWorkMessageTextData, builder.netWorkMessageTextData);
}
