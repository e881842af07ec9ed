#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/Str.h"

#include <string>
#include <utility>
#include <vector>

// Character-by-character conversion between simplified and traditional characters, from the
// two parallel lists "SimplifiedCode.txt" and "TraditionalCode.txt" of the bundle: the unit at
// position k (UTF-16 units over the whole file) of one list pairs with the unit at k of the
// other, and the first occurrence of a unit in the searched list decides. Units not listed,
// and characters outside the Basic Multilingual Plane, pass unchanged; the length is kept.
class ZMChineseConvert {
public:
    // Loads both lists from the bundle; a list that cannot be read stays nil.
    explicit ZMChineseConvert(Fnd::Environment&);
    ~ZMChineseConvert();
    ZMChineseConvert(const ZMChineseConvert&) = delete;
    ZMChineseConvert& operator=(const ZMChineseConvert&) = delete;

    static constexpr const char* simplifiedFileName = "SimplifiedCode.txt";
    static constexpr const char* traditionalFileName = "TraditionalCode.txt";

    // The single instance of the current Environment, made (and the lists read) on first use.
    static ZMChineseConvert& getInstance();

    // The text as the interface language shows it: converted to traditional characters when
    // the language in use is traditional, else unchanged; "" for a text that is not valid.
    static std::string languageAutoConvert(const Fnd::Str& text);

    // Nil for a text that is not valid (nil, "" or "(null)").
    Fnd::Str convertSimplifiedToTraditional(const Fnd::Str& text) const;
    Fnd::Str convertTraditionalToSimplified(const Fnd::Str& text) const;
    // The same on the single instance.
    static Fnd::Str sharedConvertSimplifiedToTraditional(const Fnd::Str& text);
    static Fnd::Str sharedConvertTraditionalToSimplified(const Fnd::Str& text);

    const Fnd::Str& simplifiedCode() const { return m_simplifiedCode; }
    const Fnd::Str& traditionalCode() const { return m_traditionalCode; }
    void setSimplifiedCode(Fnd::Str code);
    void setTraditionalCode(Fnd::Str code);

private:
    // The BMP units that change, each with its partner, sorted by unit; a unit not in it maps
    // to itself.
    using UnitMap = std::vector<std::pair<char16_t, char16_t>>;

    void rebuildMaps();
    static char16_t partnerOf(const UnitMap&, char16_t unit);
    static Fnd::Str convert(const Fnd::Str& text, const UnitMap&);

    Fnd::Str m_simplifiedCode;
    Fnd::Str m_traditionalCode;
    UnitMap m_toTraditional;
    UnitMap m_toSimplified;
};
