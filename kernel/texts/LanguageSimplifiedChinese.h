#pragma once

#include "kernel/texts/ChineseTextTables.h"

// The text tables in simplified characters. Made only while LanguageManage copies them.
class LanguageSimplifiedChinese : public ChineseTextTables {
public:
    LanguageSimplifiedChinese();
};
