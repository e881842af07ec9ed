/*
 * Tests how the collection view's flow layout places items, headers and footers, and how often it
 * prepares. The fixture joins a 320 by 400 view, a layout that counts its preparations and a
 * source that serves as both data source and delegate. A test sets the layout's properties and the
 * source's tables, calls reloadData, and then reads frames back through the view. The expected
 * frames are worked out by hand from sizes, insets and spacings, so a change to one setting shifts
 * the numbers that follow it.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Counts and sizes per section; sizes, insets and spacings answered only where set.
class FlowSource : public UI::CollectionViewDataSource, public UI::CollectionViewDelegateFlowLayout {
public:
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override
    {
        // The index is not checked. It stays in range because the section count reported below is
        // the size of this same vector.
        return counts[static_cast<size_t>(section)];
    }
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(
        UI::CollectionView& view, const UI::IndexPath& path) override
    {
        return view.dequeueReusableCellWithReuseIdentifier("cell", path);
    }
    std::optional<std::int64_t> numberOfSectionsInCollectionView(UI::CollectionView&) override
    {
        return static_cast<std::int64_t>(counts.size());
    }
    // A missing entry gives nullopt, which leaves the item at the layout's own item size. Tests
    // therefore list just the exceptions.
    std::optional<Gfx::Size> sizeForItemAtIndexPath(
        UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath& path) override
    {
        auto it = sizes.find(path);
        return it == sizes.end() ? std::nullopt : std::optional<Gfx::Size>(it->second);
    }
    // As with sizes, nullopt falls back to the layout's section inset. An entry replaces the whole
    // inset, not single edges.
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(
        UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t section) override
    {
        auto it = insets.find(section);
        return it == insets.end() ? std::nullopt : std::optional<Gfx::EdgeInsets>(it->second);
    }

    std::vector<std::int64_t> counts { 0 };
    std::map<UI::IndexPath, Gfx::Size> sizes;
    std::map<std::int64_t, Gfx::EdgeInsets> insets;
};

class CountingFlowLayout : public UI::CollectionViewFlowLayout {
public:
    // The base class does the real work; the counter lets a test compare the number of passes
    // before and after a change.
    void prepareLayout() override
    {
        UI::CollectionViewFlowLayout::prepareLayout();
        ++preparations;
    }
    int preparations { 0 };
};

class FlowLayoutTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    // The fixture keeps its own pointers to the layout and the source, so a test can change them
    // after they are wired to the view.
    FlowLayoutTest()
    {
        layout = UI::CollectionViewLayout::makeLayout<CountingFlowLayout>();
        view = UI::CollectionView::make({ 0, 0, 320, 400 }, layout);
        source = std::make_shared<FlowSource>();
        view->setDataSource(source);
        view->setDelegate(source);
        window->addSubview(view);
    }
    // Takes the item first, although an index path is written section first. Missing attributes
    // give a rect of -1 values, so a lost item fails the comparison instead of dereferencing null.
    Gfx::Rect itemFrame(std::int64_t item, std::int64_t section = 0)
    {
        auto attributes = view->layoutAttributesForItemAtIndexPath({ section, item });
        return attributes ? attributes->frame() : Gfx::Rect { -1, -1, -1, -1 };
    }
    std::shared_ptr<CountingFlowLayout> layout;
    std::shared_ptr<UI::CollectionView> view;
    std::shared_ptr<FlowSource> source;
};

TEST_F(FlowLayoutTest, VerticalGridSpreadsFullLinesAndLeftAlignsTheLastOne)
{
    // 290 points across: three 80-point items fit, the 30 spare points widen their gaps.
    layout->setItemSize({ 80, 50 });
    layout->setSectionInset({ 10, 15, 20, 15 });
    layout->setMinimumLineSpacing(8);
    layout->setMinimumInteritemSpacing(10);
    source->counts = { 8 };
    view->reloadData();

    struct Case {
        std::int64_t item;
        Gfx::Rect frame;
    };
    // A full line uses 240 points for items, leaving 50 for two gaps: 25 each instead of the
    // minimum 10, so x goes 15, 120, 225. Lines step by 50 + 8, giving y 10, 68, 126. Items 6 and
    // 7 form the short last line, where the gap stays 10 and x is 15 + 80 + 10 = 105.
    const Case cases[] = {
        { 0, { 15, 10, 80, 50 } },
        { 1, { 120, 10, 80, 50 } },
        { 2, { 225, 10, 80, 50 } }, // ends at the right inset
        { 3, { 15, 68, 80, 50 } },
        { 6, { 15, 126, 80, 50 } }, // last line: from the left, minimum spacing
        { 7, { 105, 126, 80, 50 } },
    };
    for (auto& c : cases)
        EXPECT_EQ(itemFrame(c.item), c.frame) << "item " << c.item;
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 320, 126 + 50 + 20 }));
    // With eight items the last index is 7, so 8 is the first path that has no attributes.
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({ 0, 8 }), nullptr);
}

TEST_F(FlowLayoutTest, SectionsStackWithHeadersFootersAndDelegateAnswers)
{
    layout->setItemSize({ 100, 40 });
    layout->setMinimumLineSpacing(0);
    // The width of 0 does not matter in a vertical layout: headers and footers come out 320 wide,
    // as the view is.
    layout->setHeaderReferenceSize({ 0, 30 });
    layout->setFooterReferenceSize({ 0, 12 });
    source->counts = { 2, 0, 3 };
    source->insets[2] = { 5, 0, 5, 0 };
    // A taller item: its line grows and the shorter item beside it is centred.
    source->sizes[{ 0, 1 }] = { 100, 60 };
    // Wider than the view: alone on its line.
    source->sizes[{ 2, 0 }] = { 400, 40 };
    view->reloadData();

    // Section 0's line starts below the 30-point header and is 60 high, so the 40-point item sits
    // at 30 + (60 - 40) / 2 = 40. The x of 110 comes from an item gap of 10, which this test
    // leaves at its default.
    EXPECT_EQ(itemFrame(0, 0), (Gfx::Rect { 0, 40, 100, 40 }));
    EXPECT_EQ(itemFrame(1, 0), (Gfx::Rect { 110, 30, 100, 60 }));
    auto footer = view->layoutAttributesForSupplementaryElementOfKind(UI::CollectionElementKindSectionFooter, { 0, 0 });
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->frame(), (Gfx::Rect { 0, 90, 320, 12 }));
    EXPECT_EQ(footer->representedElementCategory(), UI::CollectionElementCategory::SupplementaryView);
    EXPECT_EQ(footer->representedElementKind(), UI::CollectionElementKindSectionFooter);
    // The empty section keeps its header and footer: 102 + 30 + 12.
    auto header = view->layoutAttributesForSupplementaryElementOfKind(UI::CollectionElementKindSectionHeader, { 2, 0 });
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), (Gfx::Rect { 0, 144, 320, 30 }));
    // The header ends at 174 and the top inset adds 5, giving 179. The 400-point item keeps its
    // width, and with no line spacing the next line starts at 179 + 40 = 219.
    EXPECT_EQ(itemFrame(0, 2), (Gfx::Rect { 0, 179, 400, 40 }));
    EXPECT_EQ(itemFrame(1, 2), (Gfx::Rect { 0, 219, 100, 40 }));
    EXPECT_EQ(itemFrame(2, 2), (Gfx::Rect { 110, 219, 100, 40 }));
    EXPECT_EQ(view->contentSize().height, 219 + 40 + 5 + 12);

    auto found = layout->layoutAttributesForElementsInRect({ 0, 95, 320, 10 });
    std::vector<std::string> kinds;
    for (auto& attributes : found)
        kinds.push_back(attributes->isCell() ? "cell" : attributes->representedElementKind().utf8());
    EXPECT_EQ(kinds,
        (std::vector<std::string> { UI::CollectionElementKindSectionFooter, UI::CollectionElementKindSectionHeader }))
        << "only the footer of section 0 (90..102) and the header of section 1 (102..132) meet the rect";
}

TEST_F(FlowLayoutTest, HorizontalLinesAreColumnsAndTheContentEndsAfterTheTrailingInset)
{
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    view->setFrame({ 0, 0, 375, 85 });
    layout->setItemSize({ 72, 85 });
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    // The 85-point view holds one 85-point item per column, so item 5 starts at 7.5 + 5 * 72 =
    // 367.5. The content is 7.5 + 12 * 72 + 223.5 = 1095 wide.
    layout->setSectionInset({ 0, 7.5, 0, 223.5 });
    source->counts = { 12 };
    view->reloadData();
    EXPECT_EQ(itemFrame(0), (Gfx::Rect { 7.5, 0, 72, 85 }));
    EXPECT_EQ(itemFrame(5), (Gfx::Rect { 367.5, 0, 72, 85 }));
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 1095, 85 }));

    // Two items per column; the last column holds one, at the top.
    view->setFrame({ 0, 0, 320, 200 });
    layout->setSectionInset({});
    layout->setItemSize({ 100, 90 });
    layout->setMinimumLineSpacing(10);
    // In a horizontal layout the interitem spacing runs down the column and the line spacing
    // between columns. Two items need 90 + 20 + 90 = 200, exactly the height, and columns step by
    // 100 + 10. Three columns make 3 * 100 + 2 * 10 = 320.
    layout->setMinimumInteritemSpacing(20);
    source->counts = { 5 };
    view->reloadData();
    EXPECT_EQ(itemFrame(1), (Gfx::Rect { 0, 110, 100, 90 }));
    EXPECT_EQ(itemFrame(2), (Gfx::Rect { 110, 0, 100, 90 }));
    EXPECT_EQ(itemFrame(4), (Gfx::Rect { 220, 0, 100, 90 }));
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 320, 200 }));
}

TEST_F(FlowLayoutTest, PreparesOncePerInvalidationAndAgainWhenTheSizeChanges)
{
    layout->setItemSize({ 100, 100 });
    source->counts = { 30 };
    view->reloadData();
    view->layoutIfNeeded();
    // The number of passes so far is taken as a baseline, so the checks below depend on
    // differences and not on how many passes the setup took.
    int prepared = layout->preparations;
    EXPECT_GE(prepared, 1);
    EXPECT_EQ(itemFrame(3).y(), 110) << "three 100-point items to a 320-point line";

    layout->invalidateLayout();
    layout->invalidateLayout();
    loop().runUntilIdle();
    EXPECT_EQ(layout->preparations, prepared + 1) << "two invalidations before one pass prepare once";

    view->setContentOffset({ 0, 300 });
    loop().runUntilIdle();
    EXPECT_EQ(layout->preparations, prepared + 1) << "scrolling keeps the layout";

    view->reloadData();
    loop().runUntilIdle();
    EXPECT_EQ(layout->preparations, prepared + 2);

    // A new width changes how many items fit, so the layout must be prepared again: 100 + 10 + 100
    // fills 220 exactly, and item 2 moves to the second line.
    view->setFrame({ 0, 0, 220, 400 });
    loop().runUntilIdle();
    EXPECT_EQ(layout->preparations, prepared + 3);
    EXPECT_EQ(itemFrame(2), (Gfx::Rect { 0, 110, 100, 100 })) << "two items to a 220-point line";
}

}
