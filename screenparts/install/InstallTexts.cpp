/*
 * Looks up texts by index in the tables that LanguageManage holds. The tables are read anew at
 * each call, so a changed table shows in the next call but not in strings already handed out.
 */
#include "screenparts/install/InstallTexts.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"

namespace {

std::string entry(const TextArrayRef& table, std::size_t index)
{
    // The null test has to come before size(). The last valid index is size() - 1.
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

}

std::string InstallTexts::userCenter(std::size_t index) { return entry(LanguageManage::shared().userCenterTextData, index); }
std::string InstallTexts::gameDetail(std::size_t index) { return entry(LanguageManage::shared().gameDetailTextData, index); }
std::string InstallTexts::home(std::size_t index) { return entry(LanguageManage::shared().homeTextData, index); }
std::string InstallTexts::bind(std::size_t index) { return entry(LanguageManage::shared().bindTextData, index); }
std::string InstallTexts::tabbar(std::size_t index) { return entry(LanguageManage::shared().tabbarTextData, index); }
std::string InstallTexts::recharge(std::size_t index) { return entry(LanguageManage::shared().rechargeTextData, index); }
std::string InstallTexts::converted(const Fnd::Str& text) { return ZMChineseConvert::languageAutoConvert(text); }
