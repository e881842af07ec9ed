/*
 * Shows a pop-up list of entries and reports the one tapped. The factory stores the entries before
 * it builds the rows; a row's closure carries only a tag, which btnClick turns back into an index
 * into the same array. The array must therefore keep its order while the chooser is on screen.
 */
#include "rebate/TrumpetView.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rebate/TrumpetViewDelegate.h"

namespace {

constexpr std::int64_t trumpetRowTag = 100;

// The entry's name as it comes; nothing for a missing one.
Fnd::Str trumpetName(const Fnd::Json& value)
{
    return value.isMissing() || value.isNull() ? Fnd::Str("") : Fnd::Str(ToolClass::dataChangeString(value));
}

}

std::shared_ptr<TrumpetView> TrumpetView::initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary)
{
    auto view = TrumpetView::make(frame);
    view->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    // Anything but an array becomes an empty one, which leaves a card with just its title.
    view->trumpetAry = ary.isArray() ? ary : Fnd::Json::array();
    view->initSubview();
    return view;
}

void TrumpetView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<TrumpetView> weak = sharedAs<TrumpetView>();
    auto backdrop = UI::View::make(bounds());
    backdrop->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->close();
    }));
    // Added before the card, so that the card lies on top of it.
    addSubview(backdrop);

    const std::size_t count = trumpetAry.size();
    // One 40-high strip for the title and one per entry: three entries give 160, and on a screen
    // 800 high the card then starts at 320.
    const double height = static_cast<double>(count) * 40 + 40;
    card = DetailViews::box(this, { 20, (H - height) / 2, W - 40, height }, 0xFFFFFF);
    DetailViews::round(*card, 5);
    DetailViews::label(card.get(), { 10, 0, W - 60, 40 }, Fnd::Str("请选择账号"), Gfx::Font::system(13), 0x333333);
    for (std::size_t i = 0; i < count; ++i) {
        const auto tag = trumpetRowTag + static_cast<std::int64_t>(i);
        auto row = DetailViews::button(card.get(), { 0, 40 + static_cast<double>(i) * 40, W - 40, 40 }, Fnd::Str(), Gfx::Font::system(13),
            0x333333, [weak, tag] {
                if (auto self = weak.lock())
                    self->btnClick(tag);
            });
        row->setTag(tag);
        // An entry without a name still gets a row, blank but selectable, because the tap goes by
        // tag.
        DetailViews::label(row.get(), { 10, 0, W - 60, 40 }, trumpetName(trumpetAry[i]["username"]),
            Gfx::Font::system(13), 0x333333);
    }
}

void TrumpetView::btnClick(std::int64_t tag)
{
    // Removal may drop the last outside reference, and the entries and the delegate are still read
    // after it.
    auto keep = sharedAs<TrumpetView>();
    removeFromSuperview();
    // Tag 102 means index 2; a tag outside the list closes the chooser without telling the
    // delegate.
    const std::int64_t index = tag - trumpetRowTag;
    if (index < 0 || static_cast<std::size_t>(index) >= trumpetAry.size())
        return;
    if (auto target = delegate.lock())
        target->chooseTrumpet(trumpetAry[static_cast<std::size_t>(index)]);
}

void TrumpetView::close() { removeFromSuperview(); }
