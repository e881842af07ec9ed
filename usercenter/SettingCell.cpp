/*
 * Lays out one table row and fills it from a dictionary, with helpers that let several pages share
 * the same rows and table look. A page makes its rows with rowData and asks filledCell for each
 * cell, which reuses or creates one and passes the row to setCellData. Because cells are reused,
 * setCellData sets every part that varies between rows, including those it has to hide or clear.
 * Titles and ordinary values are stored unconverted and converted only when shown.
 */
#include "usercenter/SettingCell.h"

#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

UI_REGISTER_CLASS(SettingCell)

namespace {

std::string settingCellText(const Fnd::Json& row, const char* key) { return ToolClass::dataChangeString(row[key]); }

}

// The comparison is strict: with build 120 installed, a newest build of 121 gives true and 120
// gives false. SettingVC::checkUpdate makes the same comparison itself, so change both together,
// or the tag and the tap will disagree.
bool SettingCell::newerBuildKnown()
{
    return Fnd::Json(Fnd::Bundle::main().buildVersion()).intValue() < AppDelegate::shared().versionNumberNew;
}

Fnd::Json SettingCell::rowData(const std::string& title, const std::string& msg, const char* vc)
{
    return Fnd::Json::object({ { "title", Fnd::Json(title) }, { "msg", Fnd::Json(msg) }, { "type", Fnd::Json("0") }, { "vc", Fnd::Json(vc) } });
}

void SettingCell::styleTable(UI::TableView& table)
{
    table.setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    // The left inset of 20 lines the separators up with nameLab.
    table.setSeparatorInset({ 0, 20, 0, 0 });
    BaseVC::startBelowNavigationBar(table);
    table.setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
}

std::shared_ptr<SettingCell> SettingCell::filledCell(UI::TableView& table, const std::string& identifier, const Fnd::Json& rows,
    std::int64_t row)
{
    // The cast gives null both when no cell is waiting and when the waiting one is of another
    // class; a new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<SettingCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<SettingCell>(identifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the array is not read, and the cell is returned without being filled.
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size())
        cell->setCellData(rows[static_cast<std::size_t>(row)]);
    return cell;
}

// setCellData compares this whole text with a row's "msg", so a page gets the red warning only by
// passing exactly this string.
std::string SettingCell::unboundMobileText() { return textAt(LanguageManage::shared().userCenterTextData, 52) + riskSuffix; }

void SettingCell::initSubview()
{
    const double W = UI::Screen::main().width();
    nameLab = UI::Label::make({ 20, 14, 100, 20 });
    nameLab->setFont(Gfx::Font::system(15));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    contentView()->addSubview(nameLab);

    m_tipLab = UI::Label::make({ 94, 15, 60, 18 });
    m_tipLab->setFont(Gfx::Font::system(12));
    m_tipLab->setTextColor(ToolClass::colorWithHex(0xFF8A52));
    m_tipLab->setBackgroundColor(ToolClass::colorWithHex(0xFFEBE0));
    m_tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_tipLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("有新版本"))));
    m_tipLab->setHidden(true);
    contentView()->addSubview(m_tipLab);

    // This width is provisional; setCellData sets the frame again for each row.
    msgLab = UI::Label::make({ nameLab->frame().maxX() + 5, 14, W - 175, 20 });
    msgLab->setFont(Gfx::Font::system(13));
    msgLab->setTextColor(ToolClass::colorWithHex(0x999999));
    msgLab->setTextAlignment(Gfx::TextAlignment::Right);
    msgLab->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(msgLab);

    arrowImg = UI::ImageView::make({ W - 30, 16, 16, 16 });
    arrowImg->setImage(UI::Image::named("bt_right"));
    contentView()->addSubview(arrowImg);
}

void SettingCell::setCellData(const Fnd::Json& row)
{
    const double W = UI::Screen::main().width();
    const bool tappable = settingCellText(row, "type") == "0";
    arrowImg->setHidden(!tappable);
    // The label starts at 125, so a tappable row ends it at W - 45, 15 short of the arrow, and a
    // row without an arrow ends it at W - 15.
    msgLab->setFrame({ nameLab->frame().maxX() + 5, 14, tappable ? W - 170 : W - 140, 20 });
    nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(settingCellText(row, "title")))));

    const std::string msg = settingCellText(row, "msg");
    msgLab->setHidden(msg.empty());
    if (msg.empty()) {
        // A warning left by the cell's previous row has to be cleared before plain text is set.
        msgLab->setAttributedText(std::nullopt);
        msgLab->setText(Fnd::Str(""));
    } else if (msg == unboundMobileText()) {
        Gfx::TextAttributes grey;
        grey.font = Gfx::Font::system(13);
        grey.color = ToolClass::colorWithHex(0x999999);
        Gfx::AttributedText warning(msg, grey);
        Gfx::TextAttributes red;
        red.color = ToolClass::colorWithHex(0xFF0000);
        // Skips the 3 characters of "未设置" and reddens the 5 of "（有风险）", brackets included. A
        // different length for either text needs a new range here.
        warning.addAttributes({ 3, 5 }, red);
        msgLab->setAttributedText(warning);
    } else {
        msgLab->setAttributedText(std::nullopt);
        msgLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(msg))));
    }
    m_tipLab->setHidden(!(settingCellText(row, "vc") == "checkUpdate" && newerBuildKnown()));
}
