#pragma once

// Forward declarations of the text tables and the character converter.
class LanguageManage;
class LanguageSimplifiedChinese;
class LanguageTraditionalChinese;
class LanguageEnglish;
class ZMChineseConvert;
