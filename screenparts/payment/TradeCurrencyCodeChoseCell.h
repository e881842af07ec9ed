#pragma once

#include "platform/foundation/Forward.h"
#include "screenparts/payment/PayChoiceCell.h"

#include <memory>
#include <string>

// One settlement currency of a channel (Razer Gold, UniPin) on the pay pages, its row laid out
// for a height of 410 / max(n, 5) for n currencies. Text, logo and separator come only from
// setCellImage and setCellLine, which the pages send before setShowDate.
class TradeCurrencyCodeChoseCell : public PayChoiceCell {
public:
    UI_OBJECT_IDENTITY(TradeCurrencyCodeChoseCell, PayChoiceCell)

    static constexpr const char* reuseIdentifier = "TradeCurrencyCodeChoseCell";
    static std::shared_ptr<TradeCurrencyCodeChoseCell> initWithReuseIdentifier(const std::string& identifier);

    // The layout height of a row of a list of that many currencies (single precision).
    static float layoutHeight(std::size_t count);

    // Lays out one row of a list of that many entries and shows logo, name and arrow; the
    // separator keeps what setCellLine gave it. A list that is not an array, or an empty one,
    // hides the row's content.
    void setShowDate(const Fnd::Json& list);
    void setShowDate(std::size_t count);

protected:
    Gfx::Rect logoFrameAtCreation() const override { return { 16, 12, 35, 30 }; }
    Gfx::Font nameFont() const override;
};
