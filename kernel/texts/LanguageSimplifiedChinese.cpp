/*
 * Hands the simplified tables, included here as data, to the ChineseTextTables constructor.
 */
#include "kernel/texts/LanguageSimplifiedChinese.h"

namespace {
namespace simplifiedTextTables {
#include "kernel/texts/SimplifiedTexts.inc"
}
}

LanguageSimplifiedChinese::LanguageSimplifiedChinese()
    : ChineseTextTables(CHINESE_TEXT_LISTS(simplifiedTextTables::hans))
{
}
