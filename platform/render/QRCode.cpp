/*
 * Turns text into a grid of dark and light modules with libqrencode and draws that grid as an
 * image. encode() copies the library's result into a QRCode of its own, and image() reads the
 * modules back through isDark().
 */
#include "platform/render/QRCode.h"

#include "platform/foundation/Log.h"
#include "platform/render/QRencodeLibrary.h"

#include <qrencode.h>

#include <string>

namespace Gfx {

std::optional<QRCode> QRCode::encode(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (std::string error; !QRencodeLibrary::load(&error)) {
        Fnd::log("QRCode: " + error);
        return std::nullopt;
    }
    const std::string data(text);
    QRcode* symbol = QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M);
    if (!symbol)
        return std::nullopt;
    QRCode code;
    code.m_width = symbol->width;
    code.m_modules.resize(static_cast<std::size_t>(symbol->width) * static_cast<std::size_t>(symbol->width));
    // The lowest bit of a library byte says whether the module is dark; the other bits tell its
    // role in the symbol and are dropped.
    for (std::size_t i = 0; i < code.m_modules.size(); ++i)
        code.m_modules[i] = (symbol->data[i] & 1) != 0;
    QRcode_free(symbol);
    return code;
}

bool QRCode::isDark(int x, int y) const
{
    // Places outside the symbol count as light, as the quiet zone does.
    if (x < 0 || y < 0 || x >= m_width || y >= m_width)
        return false;
    return m_modules[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::shared_ptr<Image> QRCode::image(int moduleSize, int margin) const
{
    // The margin counts on both sides: width 25, margin 2 and moduleSize 4 give (25 + 4) * 4 = 116
    // pixels.
    const int side = (m_width + 2 * margin) * moduleSize;
    Bitmap bitmap(side, side);
    bitmap.fill(Color::rgb(0xFFFFFF));
    for (int y = 0; y < m_width; ++y)
        for (int x = 0; x < m_width; ++x)
            if (isDark(x, y))
                for (int dy = 0; dy < moduleSize; ++dy)
                    for (int dx = 0; dx < moduleSize; ++dx)
                        bitmap.setPixel((x + margin) * moduleSize + dx, (y + margin) * moduleSize + dy, 0xFF000000u);
    return Image::make(std::move(bitmap));
}

}
