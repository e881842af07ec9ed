/*
 * Looks up interface texts by position in the tables of LanguageManage and converts literal texts.
 * Nothing is cached here, so each call reads the table as it is then.
 */
#include "screenparts/views/DetailTexts.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"

namespace {

// A null table and an index past the end both give an empty string: with 10 entries, 9 is the last
// valid index.
std::string entry(const TextArrayRef& table, std::size_t index)
{
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

}

std::string DetailTexts::gameDetail(std::size_t index) { return entry(LanguageManage::shared().gameDetailTextData, index); }
std::string DetailTexts::home(std::size_t index) { return entry(LanguageManage::shared().homeTextData, index); }
std::string DetailTexts::userCenter(std::size_t index) { return entry(LanguageManage::shared().userCenterTextData, index); }
std::string DetailTexts::recharge(std::size_t index) { return entry(LanguageManage::shared().rechargeTextData, index); }
std::string DetailTexts::search(std::size_t index) { return entry(LanguageManage::shared().searchTextData, index); }
std::string DetailTexts::converted(const Fnd::Str& text) { return ZMChineseConvert::languageAutoConvert(text); }
