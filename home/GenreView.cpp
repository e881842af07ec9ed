/*
 * Lays out a genre panel's heading and advisory note, and supplies the genre buttons that report a
 * choice. The factory joins the fixed entries for a game type with those from the server into one
 * list, then builds the grey band. Buttons are made separately by createBtn1, and their tags tie
 * them to positions in that list. A tap looks up the entry by tag and hands it to the
 * classifyClick callback.
 */
#include "home/GenreView.h"

#include "screenparts/lists/GenreEntries.h"
#include "kernel/models/GenreModel.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <limits>

namespace {

// A button's tag is this base plus its position in genreAry. If there are three fixed entries, the
// first server entry has position 3 and tag 10003.
constexpr std::int64_t genreViewTagBase = 10000;

// The advisory note: any number of lines, 12 points, 0x9B9B9B, line spacing 5, centred.
std::shared_ptr<UI::Label> genreViewNote(const Gfx::Rect& frame)
{
    auto label = UI::Label::make(frame);
    label->setNumberOfLines(0);
    label->setFont(Gfx::Font::system(12));
    label->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(5, 0, Gfx::Font::system(12), Fnd::Str(HomeCardParts::homeText(24))));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    return label;
}

// Measures a throwaway label built like the visible note. The width must match noteLab's, screen
// width less 20 on both sides, or the lines would wrap differently and the height would not fit.
double genreViewNoteHeight()
{
    const double width = UI::Screen::main().width() - 40;
    return genreViewNote(Gfx::Rect { 0, 0, width, 0 })->sizeThatFits(Gfx::Size { width, std::numeric_limits<double>::max() }).height;
}

}

std::shared_ptr<GenreView> GenreView::initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary, std::int32_t game)
{
    auto view = UI::alloc<GenreView>();
    // Qualified because the factory of the same name in this class hides the base method.
    view->UI::View::initWithFrame(frame);
    view->gameType = game;
    view->genreAry = GenreEntries::fixedEntries(game);
    // Anything but an array leaves just the fixed entries.
    if (ary.isArray()) {
        for (const auto& entry : ary.items())
            view->genreAry.push_back(GenreModel::modelWithDict(entry));
    }
    view->setBackgroundColor(Gfx::Color::whiteColor());
    view->initSubview();
    return view;
}

void GenreView::initSubview()
{
    const double width = UI::Screen::main().width();
    const double noteHeight = genreViewNoteHeight();

    // The note starts at 60, so the extra 80 leaves 20 below it: a note 45 high gives a band of
    // 125 with text from 60 to 105.
    bandView = UI::View::make(Gfx::Rect { 0, 0, width, noteHeight + 80 });
    bandView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    addSubview(bandView);

    headingLab = UI::Label::make(Gfx::Rect { (width - 90) / 2, 25, 90, 12 });
    headingLab->setFont(Gfx::Font::system(12));
    headingLab->setTextColor(ToolClass::colorWithHex(0x999999));
    headingLab->setTextAlignment(Gfx::TextAlignment::Center);
    headingLab->setText(Fnd::Str(HomeCardParts::homeText(23)));
    addSubview(headingLab);

    // The lines touch both ends of the heading at its mid-height, as 25 plus half of 12 is 31.
    leftLine = UI::View::make(Gfx::Rect { headingLab->frame().x() - 50, 31, 50, 1 });
    rightLine = UI::View::make(Gfx::Rect { headingLab->frame().maxX(), 31, 50, 1 });
    for (const auto& line : { leftLine, rightLine }) {
        line->setBackgroundColor(ToolClass::colorWithHex(0x999999));
        addSubview(line);
    }

    noteLab = genreViewNote(Gfx::Rect { 20, 60, width - 40, noteHeight });
    addSubview(noteLab);
}

// Changes nothing; it returns the height of the note alone, without the band's extra 80.
double GenreView::setGenreViewHeight() const
{
    return genreViewNoteHeight();
}

// The caller passes the full tag, base included, and has to position the button and add it to a
// view, since the frame starts at 0, 0.
std::shared_ptr<UI::Button> GenreView::createBtn1(const std::string& title, std::int64_t tag)
{
    auto button = UI::Button::make(Gfx::Rect { 0, 0, btnw, btnh });
    button->setTitle(Fnd::Str(title));
    button->titleLabel()->setFont(Gfx::Font::system(14));
    button->setTitleColor(ToolClass::colorWithHex(0x333333));
    button->setTag(tag);
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    std::weak_ptr<GenreView> weak = sharedAs<GenreView>();
    button->addAction(
        [weak](UI::Control& sender, UI::Event*) {
            auto self = weak.lock();
            if (auto* pressed = dynamic_cast<UI::Button*>(&sender); self && pressed)
                self->btnClick(*pressed);
        },
        UI::ControlEventTouchUpInside);
    return button;
}

void GenreView::btnClick(UI::Button& button)
{
    // Tag 10003 gives position 3. A tag below the base turns negative and is rejected before the
    // cast to an unsigned index.
    const std::int64_t position = button.tag() - genreViewTagBase;
    if (position < 0 || static_cast<std::size_t>(position) >= genreAry.size())
        return;
    if (classifyClick)
        classifyClick(genreAry[static_cast<std::size_t>(position)], static_cast<std::int32_t>(position));
}

void GenreView::to_gameCenter()
{
    if (toGameCenter)
        toGameCenter();
}
