/*
 * Draws one row of the task centre: initSubview lays out a card with all badges in place, and
 * setDict later fills it and shows the ones that fit the row. The three state badges lie on the
 * same spot, so switching between them is only a matter of hiding two. setDict sets each variable
 * part again, so a reused cell carries nothing over from its last row.
 */
#include "tasks/TaskCenterCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientView.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(TaskCenterCell)

void TaskCenterCell::initSubview()
{
    const double width = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::clear());
    contentView()->setBackgroundColor(Gfx::Color::clear());
    setSelectionStyle(UI::TableViewCellSelectionStyle::None);

    auto card = DetailViews::box(contentView().get(), { 15, 0, width - 30, 65 }, 0xFFFFFF);
    const double cardWidth = width - 30;
    m_iconImg = DetailViews::picture(card.get(), { 20, 26, 22, 22 }, nullptr);
    m_titleLab = DetailViews::label(card.get(), { 53, 24, 70, 20 }, Fnd::Str(), Gfx::Font::boldSystem(16), 0x232323);
    m_desLab = DetailViews::label(card.get(), { 53, 24 + 20 + 8, width - 140, 14 }, Fnd::Str(), Gfx::Font::system(11), 0x9B9B9B);

    // The badge ends 20 before the card's right edge. The corner radius of 16 used below is half
    // the height of 32, which rounds the ends fully.
    const Gfx::Rect badge { cardWidth - 86, 26, 66, 32 };
    m_joinView = QJGradientView::make(badge);
    m_joinView->titleLab->setText(Fnd::Str("参与"));
    m_joinView->titleLab->setFont(Gfx::Font::system(14));
    DetailViews::round(*m_joinView, 16);
    card->addSubview(m_joinView);
    m_undoneLab = DetailViews::label(card.get(), badge, Fnd::Str(DetailTexts::userCenter(119)), Gfx::Font::system(14), 0x288DFF,
        Gfx::TextAlignment::Center);
    DetailViews::round(*m_undoneLab, 16);
    DetailViews::border(*m_undoneLab, 1, 0xFFB464);
    m_doneLab = DetailViews::label(card.get(), badge, Fnd::Str(DetailTexts::userCenter(369)), Gfx::Font::system(14), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    m_doneLab->setBackgroundColor(ToolClass::colorWithHex(0xCCCCCC));
    DetailViews::round(*m_doneLab, 16);

    // Starts where the title label ends, at 53 + 70 = 123, whatever the length of the title.
    m_tuijianLab = DetailViews::label(card.get(), { m_titleLab->frame().maxX(), 16, 37, 15 }, Fnd::Str("推荐"), Gfx::Font::system(12),
        0xFF0000, Gfx::TextAlignment::Center);
    DetailViews::round(*m_tuijianLab, 3);
    DetailViews::border(*m_tuijianLab, 1, 0xFF0000);
    m_tuijianLab->setHidden(true);

    // Sits on contentView below the card and ends at 84, the height TaskCenterVC gives these rows.
    DetailViews::box(contentView().get(), { 12, 83.5, width - 54, 0.5 }, 0xEEEEEE);
}

void TaskCenterCell::setDict(const Fnd::Json& value)
{
    dict = value;
    m_iconImg->setImage(UI::Image::named(ToolClass::dataChangeString(dict["img"])));
    m_titleLab->setText(Fnd::Str(DetailTexts::converted(dict["title"].str())));
    m_desLab->setText(Fnd::Str(DetailTexts::converted(dict["des"].str())));
    const std::string state = ToolClass::dataChangeString(dict["state"]);
    m_undoneLab->setHidden(state != "0");
    m_doneLab->setHidden(state != "1");
    // Other values, such as the "2" of the limited-time row, get the join badge, so exactly one of
    // the three shows.
    m_joinView->setHidden(state == "0" || state == "1");
    // The rows TaskCenterVC builds itself carry 1, 2, 3 and 7, so the tag stays hidden on them.
    m_tuijianLab->setHidden(ToolClass::dataChangeString(dict["taskId"]) != "4");
}
