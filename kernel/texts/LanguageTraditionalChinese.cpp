/*
 * Hands the traditional tables, included here as data, to the ChineseTextTables constructor.
 */
#include "kernel/texts/LanguageTraditionalChinese.h"

namespace {
namespace traditionalTextTables {
#include "kernel/texts/TraditionalTexts.inc"
}
}

LanguageTraditionalChinese::LanguageTraditionalChinese()
    : ChineseTextTables(CHINESE_TEXT_LISTS(traditionalTextTables::hant))
{
}
