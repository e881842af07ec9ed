/*
 * Puts a note beside a list row and takes it down again. The mask is added to the parent before
 * the bubble, so the bubble lies above it. A tap on the mask runs the caller's callback and
 * nothing more, so that callback has to call close if the tap should dismiss the note.
 */
#include "screenparts/lists/RemarkBubble.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

#include <algorithm>

void RemarkBubble::show(UI::View& parent, double rowY, const std::string& note, Look look, std::function<void()> onMaskTap)
{
    close();
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();

    m_mask = UI::View::make(Gfx::Rect { 0, 0, width, height });
    m_mask->setBackgroundColor(Gfx::Color::clear());
    m_mask->addGestureRecognizer(UI::TapGestureRecognizer::make([tap = std::move(onMaskTap)](UI::GestureRecognizer&) {
        if (tap)
            tap();
    }));
    parent.addSubview(m_mask);

    const Gfx::Font font = Gfx::Font::system(13);
    // The text may be at most width - 40 wide; with the 10 points of padding and the 10-point
    // right margin below, the widest bubble still starts 20 points from the left edge.
    const Gfx::Size size = ToolClass::getSpaceLabelHeight(Fnd::Json(note), font, width - 40, 0.5, 0);
    // A text 16 high gives 26 and is raised to 40; a text 50 high gives 60.
    const double bubbleHeight = std::max(size.height + 10, 40.0);
    const bool upwards = rowY > height - 250;

    m_tipView = UI::View::make(Gfx::Rect { 0, upwards ? rowY - 30 : rowY + 30, width, bubbleHeight + 5 });
    const Gfx::Rect bubble { width - size.width - 20, upwards ? 0.0 : 5.0, size.width + 10, bubbleHeight };
    m_tipLabel = DetailViews::label(m_tipView.get(), bubble, Fnd::Str(note), font, look.text, Gfx::TextAlignment::Center);
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setBackgroundColor(ToolClass::colorWithHex(look.background));
    DetailViews::round(*m_tipLabel, 3);
    // The arrow fills the 5 points the tip view has beyond the bubble: under it when the note goes
    // upwards, otherwise above it.
    m_tipArrow = DetailViews::picture(m_tipView.get(), { width - 50, upwards ? bubble.maxY() : 0.0, 10, 5 },
        upwards ? UI::Image::named("bt_arr_yellow2") : UI::Image::named("bt_arr_yellow1"));
    parent.addSubview(m_tipView);
}

void RemarkBubble::close()
{
    if (m_mask)
        m_mask->removeFromSuperview();
    if (m_tipView)
        m_tipView->removeFromSuperview();
    // Clearing the pointers after the removal makes a second close do nothing and lets the
    // accessors return null while no note is shown.
    m_mask.reset();
    m_tipView.reset();
    m_tipLabel.reset();
    m_tipArrow.reset();
}
