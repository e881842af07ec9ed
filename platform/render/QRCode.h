#pragma once

#include "platform/render/Image.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Gfx {

// A QR code symbol (8-bit mode, error correction level M, the smallest version that holds the
// text): `width` × `width` modules, row by row, true for a dark module.
class QRCode {
public:
    // Nothing for an empty text or one too long for any version.
    static std::optional<QRCode> encode(std::string_view text);

    int width() const { return m_width; }
    bool isDark(int x, int y) const;
    const std::vector<bool>& modules() const { return m_modules; }

    // The symbol drawn black on white with a quiet zone of `margin` modules, each module
    // `moduleSize` pixels square.
    std::shared_ptr<Image> image(int moduleSize, int margin = 2) const;

private:
    int m_width { 0 };
    std::vector<bool> m_modules;
};

}
