/*
 * Measures the health notice text first, then sizes the grey box and its label from the result.
 */
#include "usercenter/UserCenterParts.h"

#include "kernel/texts/TextArray.h"

namespace UserCenterParts {

std::shared_ptr<UI::View> healthNoticeBox(double y, double width)
{
    const std::string notice = textAt(LanguageManage::shared().homeTextData, 24);
    const Gfx::Font font = Gfx::Font::system(12);
    // Width and line spacing must match the label and attributed text below, or the measured
    // height no longer fits what is drawn.
    const Gfx::Size size = ToolClass::getSpaceLabelHeight(Fnd::Json(notice), font, width - 40, 0, 5);
    auto box = UI::View::make({ 0, y, width, size.height + 30 });
    box->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    auto text = label(box.get(), { 20, 0, width - 40, size.height + 30 }, "", font, 0x9B9B9B, Gfx::TextAlignment::Center);
    text->setNumberOfLines(0);
    text->setAttributedText(ToolClass::getAttributedStringWithLineSpace(5, 0, font, Fnd::Str(notice)));
    text->setTextAlignment(Gfx::TextAlignment::Center);
    return box;
}

}
