#pragma once

#include <string>
#include <utility>

namespace Gfx {

// A font as the screens name it: the system font (regular or bold) or a named face
// ("HelveticaNeue", "HelveticaNeue-Bold", ...), at a size in points. The pinned face
// that draws it is chosen by the font table of the text layer.
struct Font {
    enum class Weight { Regular, Medium, Semibold, Bold };

    std::string name; // empty: the system font
    double size { 17 };
    Weight weight { Weight::Regular };
    // Slanted (the pinned faces have no italic: it is drawn oblique).
    bool italic { false };

    bool operator==(const Font&) const = default;

    static Font system(double size, Weight weight = Weight::Regular) { return { {}, size, weight }; }
    static Font boldSystem(double size) { return { {}, size, Weight::Bold }; }
    static Font named(std::string name, double size) { return { std::move(name), size, Weight::Regular }; }
};

}
