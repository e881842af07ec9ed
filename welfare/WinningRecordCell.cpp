/*
 * Lays out two centred half-width labels with sample texts, which setDict then replaces from a
 * record. setDict dereferences both labels, so initSubview has to run first.
 */
#include "welfare/WinningRecordCell.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void WinningRecordCell::initSubview()
{
    using E = EditionParts;
    setBackgroundColor(Gfx::Color::clear());
    contentView()->setBackgroundColor(Gfx::Color::clear());
    const double W = UI::Screen::main().width();
    m_timeLab = E::label({ 0, 0, W / 2, E::s(42) }, "2020-07-11 14:48:51", Gfx::Font::system(E::s(14)), 0xffffff,
        Gfx::TextAlignment::Center);
    contentView()->addSubview(m_timeLab);
    m_contentLab = E::label({ W / 2, 0, W / 2, E::s(42) }, "10积分", Gfx::Font::system(E::s(14)), 0xffffff, Gfx::TextAlignment::Center);
    contentView()->addSubview(m_contentLab);
    // At y 0 the line lies on the row's top edge, so the last row has none below it.
    auto line = UI::View::make({ E::s(10), 0, W - E::s(20), 0.5 });
    line->setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->addSubview(line);
}

void WinningRecordCell::setDict(const Fnd::Json& record)
{
    // Read as text first, so that a number and a numeric string both give the timestamp.
    const std::int64_t won = Fnd::Json(ToolClass::dataChangeString(record["addtime"])).int64Value();
    m_timeLab->setText(EditionParts::text(ToolClass::getDateFromTimestamp(won, Fnd::Str("yyyy-MM-dd HH:mm:ss"))));
    m_contentLab->setText(EditionParts::text(ToolClass::dataChangeString(record["remarks"])));
}
