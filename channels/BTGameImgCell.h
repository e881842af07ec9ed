#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace UI {
class ImageView;
}

// An item of the BT page's banner-menu strip: a white cell whose picture is turned a quarter
// turn forward, so that in the strip (a table turned a quarter turn back) it stands upright as a
// s(130) x s(55) picture, one every s(140).
class BTGameImgCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(BTGameImgCell, UI::TableViewCell)

    static std::shared_ptr<BTGameImgCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // Shows the item's "pic".
    void setDict(const Fnd::Json& item);

    std::shared_ptr<UI::ImageView> m_Img;
};
