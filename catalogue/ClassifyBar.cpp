/*
 * Keeps two parallel arrays, the owner's entries and the buttons drawn for them, where index i of
 * one belongs to index i of the other; appends, moves and removals made here change both. Buttons
 * run from left to right, with maxWidth as the x of the next one. Taps, the scroller and the
 * select command go through itemClick, which recolours the titles, reports a changed selection and
 * animates the outline and the scroll offset. The bar needs its height before the first
 * setVisibleItemList call, because the outline and the buttons are sized from bounds then.
 */
#include "catalogue/ClassifyBar.h"

#include "kernel/models/GenreModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

constexpr double classifyBarGap = 32;
constexpr double classifyBarFont = 13;

}

void ClassifyBar::setVisibleItemList(std::shared_ptr<List> list)
{
    const bool first = !visibleItemList;
    // The vector is shared with the owner, so edits made here show there; a null list becomes an
    // empty one of the bar's own.
    visibleItemList = list ? std::move(list) : std::make_shared<List>();
    if (!first)
        return;
    const double h = bounds().height();
    // Fits a first title 26 wide at x 20: 10 further left and 20 wider, as itemClick frames it.
    btnBackView = UI::View::make(Gfx::Rect { 10, (h - 20) / 2, 46, 20 });
    btnBackView->layer().setCornerRadius(10);
    btnBackView->setClipsToBounds(true);
    btnBackView->layer().setBorderWidth(1);
    btnBackView->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    addSubview(btnBackView);

    maxWidth = 20;
    setBackgroundColor(Gfx::Color::whiteColor());
    setContentInset(Gfx::EdgeInsets { 0, 0, 0, 50 });
    setShowsHorizontalScrollIndicator(false);
    const List entries = *visibleItemList;
    for (const auto& entry : entries)
        makeItemWithTitle(entry);
    setContentSize(Gfx::Size { maxWidth, h });
}

Gfx::Size ClassifyBar::calculateSizeWithFont(double fontSize, const std::shared_ptr<GenreModel>& entry) const
{
    const std::string name = entry ? entry->genre_name.utf8() : std::string();
    // A width of 0 leaves the line unbounded.
    return Gfx::TextLayout::measure(name, Gfx::Font::system(fontSize), Gfx::Size { 0, bounds().height() }, 0, 0, Gfx::LineBreakMode::Clip);
}

void ClassifyBar::makeItemWithTitle(const std::shared_ptr<GenreModel>& entry)
{
    const double h = bounds().height();
    const double w = calculateSizeWithFont(classifyBarFont, entry).width;
    auto button = UI::Button::make(Gfx::Rect { maxWidth, 0, w, h });
    button->titleLabel()->setFont(Gfx::Font::system(classifyBarFont));
    button->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(entry ? entry->genre_name : Fnd::Str())));
    button->setTitleColor(ToolClass::colorWithHex(0x6F6F6F), UI::ControlStateNormal);
    button->setTitleColor(ToolClass::colorWithHex(0x6F6F6F), UI::ControlStateHighlighted);
    button->setTitleColor(Gfx::Color::whiteColor(), UI::ControlStateSelected);
    // The bar owns the button and the button owns this action, so a strong pointer here would be a
    // cycle that keeps both alive.
    std::weak_ptr<ClassifyBar> weak = sharedAs<ClassifyBar>();
    button->addAction(
        [weak](UI::Control& sender, UI::Event*) {
            auto self = weak.lock();
            if (auto* pressed = dynamic_cast<UI::Button*>(&sender); self && pressed)
                self->itemClick(*pressed);
        },
        UI::ControlEventTouchUpInside);
    // With names 26 and 40 wide, the buttons start at 20 and 78, and maxWidth ends at 150.
    maxWidth += w + classifyBarGap;
    btnLists.push_back(button);
    addSubview(button);
    // The first button made while nothing is selected becomes the selection, without a report to
    // the listener.
    if (!btnSelect) {
        btnSelect = button;
        button->setTitleColor(ToolClass::colorWithHex(0x288DFF), UI::ControlStateNormal);
    }
    setContentSize(Gfx::Size { maxWidth, h });
}

void ClassifyBar::itemClick(UI::Button& button)
{
    auto found = std::find_if(btnLists.begin(), btnLists.end(), [&](const auto& item) { return item.get() == &button; });
    if (found == btnLists.end())
        return;
    // Holds the button itself, since the listener below may change btnLists and leave the iterator
    // invalid.
    std::shared_ptr<UI::Button> pressed = *found;
    // Pressing the selected button again skips the report and only replays the animation;
    // switchPositionWithItemName relies on that.
    if (pressed != btnSelect) {
        if (btnSelect)
            btnSelect->setTitleColor(ToolClass::colorWithHex(0x6F6F6F), UI::ControlStateNormal);
        pressed->setTitleColor(ToolClass::colorWithHex(0x288DFF), UI::ControlStateNormal);
        btnSelect = pressed;
        const auto i = static_cast<std::size_t>(found - btnLists.begin());
        // A later setVisibleItemList call may store a list shorter than the buttons, hence the
        // bound.
        if (listBarItemClickBlock && visibleItemList && i < visibleItemList->size())
            listBarItemClickBlock((*visibleItemList)[i], static_cast<std::int32_t>(i));
    }

    std::weak_ptr<ClassifyBar> weak = sharedAs<ClassifyBar>();
    std::weak_ptr<UI::Button> weakButton = pressed;
    UI::View::animate(
        0.3,
        [this, pressed] {
            const Gfx::Rect frame = pressed->frame();
            btnBackView->setFrame(Gfx::Rect { frame.x() - 10, btnBackView->frame().y(), frame.width() + 20, 20 });
        },
        [weak, weakButton](bool) {
            auto self = weak.lock();
            auto target = weakButton.lock();
            if (!self || !target)
                return;
            UI::View::animate(0.3, [self, target] {
                const double x = target->frame().x();
                const double content = self->contentSize().width;
                const double width = UI::Screen::main().width();
                double offset = 0;
                // On a screen 375 wide with content 900 wide, x 100 gives offset 0, x 300 gives
                // 150 and x 750 gives 580.
                if (x >= width - 150 && x < content - 200)
                    offset = x - 150;
                else if (x >= content - 200)
                    offset = content - 320;
                self->setContentOffset(Gfx::Point { offset, 0 });
            });
        });
}

void ClassifyBar::itemClickByScrollerWithIndex(std::int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < btnLists.size())
        itemClick(*btnLists[static_cast<std::size_t>(index)]);
}

std::int32_t ClassifyBar::findIndexOfListWithTitle(const std::shared_ptr<GenreModel>& entry) const
{
    if (!visibleItemList || !entry)
        return 0;
    for (std::size_t i = 0; i < visibleItemList->size(); ++i) {
        const auto& item = (*visibleItemList)[i];
        if (item && item->genre_name == entry->genre_name)
            return static_cast<std::int32_t>(i);
    }
    // The same value as a match at the front, so an unknown name acts on the first entry; callers
    // still check it against the size because an empty list gives 0 too.
    return 0;
}

void ClassifyBar::operationFromBlock(std::int32_t kind, const std::shared_ptr<GenreModel>& entry, std::int32_t index)
{
    if (!visibleItemList)
        return;
    List& list = *visibleItemList;
    switch (kind) {
    case 0: {
        const auto position = static_cast<std::size_t>(findIndexOfListWithTitle(entry));
        if (position < btnLists.size())
            itemClick(*btnLists[position]);
        if (arrowChange)
            arrowChange();
        break;
    }
    case 1:
        switchPositionWithItemName(entry, index);
        break;
    case 2:
        // An empty list gives -1, which the callee turns away.
        switchPositionWithItemName(entry, static_cast<std::int32_t>(list.size()) - 1);
        break;
    case 3:
        // The button's title holds the converted name, so the entry's name is converted before the
        // two are compared.
        if (btnSelect && entry && btnSelect->titleForState(UI::ControlStateNormal).utf8() == ZMChineseConvert::languageAutoConvert(entry->genre_name)
            && !btnLists.empty())
            itemClick(*btnLists.front());
        removeItemWithTitle(entry);
        resetFrame();
        break;
    case 4:
        // Position 2 is past the end of a list that ends up shorter than three entries.
        if (!entry || list.size() < 2)
            return;
        // List first, then button: both land at the end under the same index. With five entries
        // the new one sits at 5 and then moves to 2.
        list.push_back(entry);
        makeItemWithTitle(entry);
        switchPositionWithItemName(entry, 2);
        break;
    default:
        break;
    }
}

void ClassifyBar::switchPositionWithItemName(const std::shared_ptr<GenreModel>& entry, std::int32_t index)
{
    if (!visibleItemList || index < 0)
        return;
    const auto from = static_cast<std::size_t>(findIndexOfListWithTitle(entry));
    const auto to = static_cast<std::size_t>(index);
    // Both indexes must be valid in both arrays, so the shorter one sets the limit.
    const std::size_t size = std::min(visibleItemList->size(), btnLists.size());
    if (from >= size || to >= size)
        return;
    moveItem(from, to);
    if (btnSelect)
        itemClick(*btnSelect);
    resetFrame();
}

void ClassifyBar::moveItem(std::size_t from, std::size_t to)
{
    List& list = *visibleItemList;
    auto entry = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The target counts in the finished order: moving 0 to 2 in A B C D leaves B C D after the
    // erase and B C A D after the insert.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), entry);
    auto button = btnLists[from];
    btnLists.erase(btnLists.begin() + static_cast<std::ptrdiff_t>(from));
    btnLists.insert(btnLists.begin() + static_cast<std::ptrdiff_t>(to), button);
}

void ClassifyBar::removeItemWithTitle(const std::shared_ptr<GenreModel>& entry)
{
    if (!visibleItemList)
        return;
    const auto position = static_cast<std::size_t>(findIndexOfListWithTitle(entry));
    if (position >= visibleItemList->size() || position >= btnLists.size())
        return;
    visibleItemList->erase(visibleItemList->begin() + static_cast<std::ptrdiff_t>(position));
    auto button = btnLists[position];
    btnLists.erase(btnLists.begin() + static_cast<std::ptrdiff_t>(position));
    button->removeFromSuperview();
    // With no button left the selection is null, and the next makeItemWithTitle call selects what
    // it makes.
    if (button == btnSelect)
        btnSelect = btnLists.empty() ? nullptr : btnLists.front();
}

void ClassifyBar::resetFrame()
{
    maxWidth = 20;
    const double h = bounds().height();
    if (visibleItemList) {
        for (std::size_t i = 0; i < visibleItemList->size() && i < btnLists.size(); ++i) {
            const double w = calculateSizeWithFont(classifyBarFont, (*visibleItemList)[i]).width;
            const double x = maxWidth;
            auto button = btnLists[i];
            UI::View::animate(0.0001, [button, x, w, h] { button->setFrame(Gfx::Rect { x, 0, w, h }); });
            maxWidth += w + classifyBarGap;
        }
    }
    setContentSize(Gfx::Size { maxWidth, h });
}
