/*
 * Lays out one gift row, an icon with two lines of text beside it, and fills it from a JSON row.
 * The subviews are made once in initSubview, which must have run before setCellData, and a reused
 * cell just gets new contents.
 */
#include "home/popups/UserGoHomeCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(UserGoHomeCell)

void UserGoHomeCell::initSubview()
{
    auto& screen = UI::Screen::main();
    setBackgroundColor(Gfx::Color::clear());
    contentView()->setBackgroundColor(Gfx::Color::clear());
    m_bgImg = UI::ImageView::make(UI::Image::named("usergohome_img3"));
    m_bgImg->setFrame({ screen.fit(20), screen.fit(7.5), screen.fit(48), screen.fit(48) });
    contentView()->addSubview(m_bgImg);
    const double x = m_bgImg->frame().maxX() + screen.fit(10);
    // The lines are 26 and 22 high, together the icon's 48. In fitted units they start at 78 and
    // end at the screen width less 67, which is 12 short of the right edge of UserGoHomeView's
    // card.
    m_label1 = UI::Label::make({ x, m_bgImg->frame().y(), screen.width() - screen.fit(145), screen.fit(26) });
    m_label1->setFont(Gfx::Font::boldSystem(screen.fit(17)));
    m_label1->setTextColor(ToolClass::colorWithHex(0x222222));
    contentView()->addSubview(m_label1);
    m_content1 = UI::Label::make({ x, m_label1->frame().maxY(), m_label1->frame().width(), screen.fit(22) });
    m_content1->setFont(Gfx::Font::system(screen.fit(13)));
    m_content1->setTextColor(ToolClass::colorWithHex(0x666666));
    contentView()->addSubview(m_content1);
}

void UserGoHomeCell::setCellData(const Fnd::Json& row)
{
    // Returning here leaves a reused cell showing its previous row.
    if (row.isNull() || row.isMissing())
        return;
    // dataChangeString turns the type into text before the comparison; whatever does not give "1"
    // gets the other icon.
    m_bgImg->setImage(UI::Image::named(ToolClass::dataChangeString(row["typeStr"]) == "1" ? "usergohome_img2" : "usergohome_img3"));
    m_label1->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(row["titleStr"])));
    m_content1->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(row["contentStr"])));
}
