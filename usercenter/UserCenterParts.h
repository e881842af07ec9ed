#pragma once

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The Me tab's small helpers: design units, texts and labels.
namespace UserCenterParts {

// A design value n on a 375-point-wide screen.
inline double s(double n) { return n * UI::Screen::main().width() / 375; }

inline std::string convert(const std::string& text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

inline std::string userCenterText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

inline bool isOk(const Fnd::Json& reply) { return ToolClass::dataChangeString(reply["state"]) == "ok"; }

inline void toastMsg(const Fnd::Json& reply) { ToolClass::showMessage(Fnd::Str(convert(ToolClass::dataChangeString(reply["msg"])))); }

// The shared empty-text test: missing, null, not text, "" or "(null)".
inline bool isEmptyText(const Fnd::Json& value) { return !value.isText() || value.text().empty() || value.text() == "(null)"; }

// The health notice ("游戏适合18岁以上的用户使用。…") on its grey box of `width`, the text
// centred at 12 pt with 5-point line spacing and 20-point margins: the box is h + 30 high.
std::shared_ptr<UI::View> healthNoticeBox(double y, double width);

inline std::shared_ptr<UI::Label> label(UI::View* parent, const Gfx::Rect& frame, const std::string& text, const Gfx::Font& font,
    std::uint32_t color, Gfx::TextAlignment alignment = Gfx::TextAlignment::Left)
{
    auto made = UI::Label::make(frame);
    made->setText(Fnd::Str(text));
    made->setFont(font);
    made->setTextColor(ToolClass::colorWithHex(color));
    made->setTextAlignment(alignment);
    if (parent)
        parent->addSubview(made);
    return made;
}

}
