/*
 * Makes the views of one genre row once, in initWithStyle, and keeps them in members. setData then
 * only changes their colours, font, text and visibility for the genre and selection it is given,
 * so it has to run after initWithStyle.
 */
#include "catalogue/GameClassifyTypeCell.h"

#include "kernel/models/GenreModel.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<GameClassifyTypeCell> GameClassifyTypeCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameClassifyTypeCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameClassifyTypeCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    UI::View& content = *contentView();
    content.setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));

    m_bgView = UI::View::make(Gfx::Rect { 0, 0, fit(95), fit(44) });
    m_bgView->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    content.addSubview(m_bgView);

    // Centred by its numbers: 10 above, 24 of marker and 10 below make up the 44 of m_bgView
    // before scaling.
    m_redView = UI::View::make(Gfx::Rect { 0, fit(10), fit(4), fit(24) });
    m_redView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_redView->setHidden(true);
    content.addSubview(m_redView);

    m_typeNameLab = UI::Label::make(m_bgView->bounds());
    m_typeNameLab->setFont(Gfx::Font::boldSystem(fit(17)));
    m_typeNameLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    m_typeNameLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_typeNameLab->setText("热门");
    m_bgView->addSubview(m_typeNameLab);
}

void GameClassifyTypeCell::setData(std::shared_ptr<GenreModel> genre, bool seleteState)
{
    typeModel = std::move(genre);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    // Each property is set for both states, because a reused cell still carries the look of its
    // last row.
    m_bgView->setBackgroundColor(seleteState ? ToolClass::colorWithHex(0xF3F3F3) : Gfx::Color::whiteColor());
    m_typeNameLab->setTextColor(ToolClass::colorWithHex(seleteState ? 0x288DFF : 0x222222));
    m_typeNameLab->setFont(seleteState ? Gfx::Font::boldSystem(fit(17)) : Gfx::Font::system(fit(15)));
    m_redView->setHidden(!seleteState);
    // A null genre is accepted: the label gets a default string and typeModel is not dereferenced.
    m_typeNameLab->setText(typeModel ? typeModel->genre_name : Fnd::Str());
}
