/*
 * Fills one chooser row from the whole list of names and the row's index: the length of the list
 * sets the row height, the name at the index gives the text and, on request, the logo. Logos are
 * found by comparing the name with fixed names and with channel texts fetched during the lookup.
 * setShowDate places the views first and hands picture and name to setCellImage last.
 */
#include "screenparts/payment/RechargePayTypeCell.h"

#include "screenparts/payment/PayChannelCode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <array>

namespace {

// With an index of 0 or more, the text to compare comes from PayChannelCode and the row's own name
// is not read.
struct LogoRow {
    int payTypeIndex; // -1: the fixed name
    const char* name;
    const char* logo;
};

// Tested in this order against the untranslated name.
const std::array<LogoRow, 23> logoRows { {
    { -1, "PayPal", "recharge_type_1.png" },
    { -1, "MolPay", "recharge_type_2.png" },
    { -1, "MyCard", "recharge_type_3.png" },
    { -1, "GASH", "recharge_type_4.png" },
    { 0, "", "recharge_type_5.png" },
    { -1, "Razer Gold", "recharge_type_21.png" },
    { -1, "Razer Gold PIN", "recharge_type_22.png" },
    { -1, "Visa & Master", "recharge_type_23.png" },
    { 1, "", "recharge_type_31.png" },
    { 2, "", "recharge_type_32.png" },
    { 3, "", "recharge_type_33.png" },
    { 4, "", "recharge_type_34.png" },
    { 5, "", "recharge_type_35.png" },
    { 11, "", "recharge_type_41.png" },
    { 6, "", "recharge_type_42.png" },
    { 7, "", "recharge_type_43.png" },
    { 8, "", "recharge_type_44.png" },
    { 9, "", "recharge_type_45.png" },
    { 10, "", "recharge_type_46.png" },
    { 14, "", "recharge_type_4.png" },
    { 15, "", "recharge_type_4.png" },
    { 16, "", "recharge_type_4.png" },
    { 17, "", "recharge_type_4.png" },
} };

}

std::shared_ptr<RechargePayTypeCell> RechargePayTypeCell::initWithReuseIdentifier(const std::string& identifier)
{
    return UI::TableViewCell::makeCell<RechargePayTypeCell>(UI::TableViewCellStyle::Default, identifier);
}

float RechargePayTypeCell::layoutHeight(std::size_t count)
{
    // The floor of 5 caps a row at 54: 3 choices get 270 / 5 = 54, 10 choices get 27. It also
    // keeps a count of 0 from dividing by zero.
    return 270.0f / static_cast<float>(std::max<std::size_t>(count, 5));
}

std::string RechargePayTypeCell::logoName(const std::string& name)
{
    // Without this, an empty name would match a row whose channel text came back empty.
    if (name.empty())
        return {};
    for (auto& row : logoRows) {
        std::string candidate = row.payTypeIndex < 0 ? row.name : PayChannelCode::payTypeText(static_cast<std::size_t>(row.payTypeIndex));
        // The whole text must be equal, so "Razer Gold PIN" passes the "Razer Gold" row and
        // reaches its own.
        if (name == candidate)
            return row.logo;
    }
    return {};
}

Gfx::Font RechargePayTypeCell::nameFont() const
{
    return Gfx::Font::system(UI::Screen::fitted(14));
}

void RechargePayTypeCell::setShowDate(const std::vector<std::string>& names, int showIndex, bool isImage)
{
    if (names.empty()) {
        setContentHidden(true);
        return;
    }
    setContentHidden(false);
    auto count = names.size();
    // The last row has no separator: of 4 names, index 3 hides it. The empty list has already
    // returned, so count - 1 cannot wrap.
    line->setHidden(showIndex >= 0 && static_cast<std::size_t>(showIndex) == count - 1);
    float h = layoutHeight(count);
    headImg->setFrame(Gfx::Rect { 15, h / 2 - 14, 28, 28 });
    double width = UI::Screen::main().width();
    // An index outside the list still gives a laid-out row, with an empty name and no logo.
    bool inList = showIndex >= 0 && static_cast<std::size_t>(showIndex) < count;
    std::string name = inList ? names[static_cast<std::size_t>(showIndex)] : std::string();
    std::string picture;
    if (isImage) {
        // The name starts 10 after the logo, at 15 + 28 + 10 = 53, so the logo's frame must be set
        // before this.
        layoutRow(h, headImg->frame().maxX() + 10, width - 100);
        headImg->setHidden(false);
        picture = logoName(name);
    } else {
        layoutRow(h, 16, width - 150);
        // setContentHidden(false) above has shown the logo too, so it is hidden again here.
        headImg->setHidden(true);
    }
    setCellImage(picture, Fnd::Str(name));
}
