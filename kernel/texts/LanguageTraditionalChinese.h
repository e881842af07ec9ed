#pragma once

#include "kernel/texts/ChineseTextTables.h"

// The text tables in traditional characters. Made only while LanguageManage copies them.
class LanguageTraditionalChinese : public ChineseTextTables {
public:
    LanguageTraditionalChinese();
};
