/*
 * Reads single entries of the language manager's text tables by position. The four table accessors
 * differ only in the member pointer they pass to one bounds-checked lookup.
 */
#include "screenparts/payment/RechargeTexts.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"

namespace {

std::string entry(TextArrayRef LanguageManage::*table, std::size_t index)
{
    // The table is taken from the shared manager at call time, and a null table gives "" just like
    // an index past the end.
    const TextArrayRef& texts = LanguageManage::shared().*table;
    return texts && index < texts->size() ? (*texts)[index] : std::string();
}

}

std::string RechargeTexts::recharge(std::size_t index) { return entry(&LanguageManage::rechargeTextData, index); }
std::string RechargeTexts::rechargeEject(std::size_t index) { return entry(&LanguageManage::rechargeEjectTextData, index); }
std::string RechargeTexts::home(std::size_t index) { return entry(&LanguageManage::homeTextData, index); }
std::string RechargeTexts::search(std::size_t index) { return entry(&LanguageManage::searchTextData, index); }

std::string RechargeTexts::converted(const Fnd::Str& text) { return ZMChineseConvert::languageAutoConvert(text); }
