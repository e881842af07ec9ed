#include "kernel/models/ImageModel.h"
#include "screenparts/pictures/QuillImagesCell.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "platform/render/Image.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "tests/support/ScreensFixture.h"

#include <string>
#include <vector>

namespace QuillImagesTests {

// Counts the grid's callbacks and, when given a grid, also plays the part of a host that really
// removes net pictures.
class RecordingGridHost : public QuillImagesViewDelegate {
public:
    void QuillImagesViewClick() override { ++clicks; }
    void QuillFinishChooseClick() override { ++finishes; }
    void QuillCancelChooseClick() override { ++cancels; }
    // Removes the net picture as the trade form does.
    void QuillDeleteImage(const std::shared_ptr<ImageModel>& model, std::int64_t tag) override
    {
        // Recorded before the grid is looked up, so a deletion is noted even when the host leaves
        // the picture in place.
        deletedPids.push_back(model->pid);
        if (auto grid = gridToUpdate.lock()) {
            // The tag serves as index into the net list, which works because net pictures lead the
            // grid. The list is a plain vector, so the collection view has to be told to reload
            // after the erase.
            grid->selectedNetPhotos->erase(grid->selectedNetPhotos->begin() + tag);
            grid->collectionView->reloadData();
        }
    }
    int clicks { 0 };
    int finishes { 0 };
    int cancels { 0 };
    std::vector<std::int32_t> deletedPids;
    // Empty by default, which makes the host record deletions without acting on them; weak, so the
    // host does not keep the grid alive.
    std::weak_ptr<QuillImagesView> gridToUpdate;
};

// Fills the shared picker with eight photos, asset-0 to asset-7, before each test; choices name
// them by these ids.
class QuillImagesFixture : public ScreensTests::ScreensFixture {
protected:
    QuillImagesFixture()
    {
        std::vector<Svc::PhotoAsset> library;
        for (int i = 0; i < 8; ++i)
            library.push_back({ "asset-" + std::to_string(i), Gfx::Image::make(Gfx::Bitmap(4, 4)), false });
        picker().setLibrary(library);
    }
    static Svc::PhotoPickerStandIn& picker() { return Svc::PhotoPickerStandIn::shared(); }

    // Net picture i gets pid 40 + i. The limit and the host are set before the grid joins the
    // screen, so they are in place when it is first settled.
    std::shared_ptr<QuillImagesView> showGrid(unsigned maxCount, int netPictures)
    {
        auto net = std::make_shared<std::vector<Fnd::Json>>();
        for (int i = 0; i < netPictures; ++i) {
            std::string n = std::to_string(i);
            net->push_back(Fnd::Json::object({ { "pic_path", "https://img.zentho.test/t" + n + ".png" },
                { "high_pic_path", "https://img.zentho.test/full" + n + ".png" }, { "pid", 40 + i } }));
        }
        auto screen = UI::ViewController::make();
        setRoot(screen);
        auto grid = QuillImagesView::make({ 0, 100, 375, 300 }, 4, 10, net);
        grid->maxSelectedCount = maxCount;
        grid->navcDelegate = host;
        screen->view()->addSubview(grid);
        settle();
        return grid;
    }
    // Settles first so that pending updates are in the count, which includes the add cell.
    std::int64_t cellCount(const std::shared_ptr<QuillImagesView>& grid)
    {
        settle();
        return grid->collectionView->numberOfItemsInSection(0);
    }
    // Lays the grid out first, since a cell exists just once it has been laid out; the result is
    // null when there is none at the index.
    std::shared_ptr<QuillImagesCell> cell(const std::shared_ptr<QuillImagesView>& grid, int index)
    {
        grid->collectionView->layoutIfNeeded();
        return std::dynamic_pointer_cast<QuillImagesCell>(grid->collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(index, 0)));
    }
    // A missing cell gives false, so a caller's ASSERT_TRUE reports it instead of the test
    // crashing.
    bool tapCell(const std::shared_ptr<QuillImagesView>& grid, int index)
    {
        auto target = cell(grid, index);
        return target && driver->tap(target->imageView());
    }

    std::shared_ptr<RecordingGridHost> host = std::make_shared<RecordingGridHost>();
};

TEST_F(QuillImagesFixture, MakeAppliesRowCountMarginAndInsets)
{
    auto grid = showGrid(6, 0);
    EXPECT_EQ(grid->countPerRowInView, 4u);
    EXPECT_EQ(grid->margin, 10);
    EXPECT_EQ(grid->contentInsets, (Gfx::EdgeInsets { 10, 3, 0, 7 }));
    // 375 / 4 - 10 = 83.75. Four such cells, three margins of 10 and the side insets 3 and 7 fill
    // the 375 exactly.
    EXPECT_DOUBLE_EQ(grid->itemWH(), 375.0 / 4 - 10);
}

TEST_F(QuillImagesFixture, AddCellOpensPickerForTheRoomLeftAndPickedPhotosFillTheGrid)
{
    auto grid = showGrid(6, 2);
    EXPECT_EQ(cellCount(grid), 3);
    EXPECT_FALSE(cell(grid, 0)->deleteBtn()->isHidden());
    EXPECT_TRUE(cell(grid, 2)->deleteBtn()->isHidden()) << "the add cell";

    picker().setChoice({ "asset-1", "asset-2", "asset-3", "asset-4" });
    ASSERT_TRUE(tapCell(grid, 2));
    auto options = picker().lastCall("present").arguments;
    // The limit of 6 less the 2 net pictures leaves room for 4.
    EXPECT_EQ(options["maxImagesCount"].intValue(), 4);
    EXPECT_EQ(options["columnNumber"].intValue(), 4);
    EXPECT_FALSE(options["allowPickingVideo"].boolValue());
    EXPECT_FALSE(options["allowPickingOriginalPhoto"].boolValue());
    EXPECT_FALSE(options["sortAscendingByModificationDate"].boolValue());
    EXPECT_FALSE(options["showSelectBtn"].boolValue());
    // The tap is reported at once, whereas the finish is checked after settling, when the chosen
    // photos have arrived.
    EXPECT_EQ(host->clicks, 1);
    settle();
    EXPECT_EQ(host->finishes, 1);
    EXPECT_EQ(grid->selectedPhotos.size(), 4u);
    EXPECT_EQ(grid->selectedAssets, (std::vector<std::string> { "asset-1", "asset-2", "asset-3", "asset-4" }));
    EXPECT_EQ(cellCount(grid), 6) << "full: no add cell";

    // Deleting a picked picture of a full grid brings the add cell back.
    ASSERT_TRUE(driver->tap(cell(grid, 3)->deleteBtn()));
    // Cell 3 less the 2 net pictures is picked index 1, so asset-2 goes, from the ids and the
    // photos alike.
    EXPECT_EQ(grid->selectedAssets, (std::vector<std::string> { "asset-1", "asset-3", "asset-4" }));
    EXPECT_EQ(grid->selectedPhotos.size(), 3u);
    // Still 6, now as 2 net, 3 picked and the add cell; the count alone could not show the change,
    // hence the look at cell 5.
    EXPECT_EQ(cellCount(grid), 6);
    EXPECT_TRUE(cell(grid, 5)->deleteBtn()->isHidden());
    // A tap on a delete button counts as a click too.
    EXPECT_EQ(host->clicks, 2);
    // Each kind of cell as drawn, reused ones too: net (0, 1) and picked (2 to 4) pictures with
    // a delete button and no border, the add cell with a border and no delete button; no video
    // badge, which sits in the middle.
    for (int i = 0; i < 6; ++i) {
        auto shown = cell(grid, i);
        ASSERT_TRUE(shown) << i;
        const bool add = i == 5;
        EXPECT_EQ(shown->imageView()->layer().borderWidth(), add ? 2 : 0) << i;
        EXPECT_EQ(shown->deleteBtn()->isHidden(), add) << i;
        EXPECT_TRUE(shown->videoImageView()->isHidden()) << i;
        shown->layoutIfNeeded();
        EXPECT_EQ(shown->videoImageView()->frame().center(), shown->bounds().center()) << i;
    }

    // A second pick preselects the current selection.
    ASSERT_TRUE(tapCell(grid, 5));
    auto again = picker().lastCall("present").arguments["selectedAssets"];
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].text(), "asset-1");
}

TEST_F(QuillImagesFixture, DeletingAPickedPictureOfAPartlyFilledGridRemovesItsCell)
{
    auto grid = showGrid(9, 1);
    picker().setChoice({ "asset-5", "asset-6" });
    ASSERT_TRUE(tapCell(grid, 1));
    settle();
    ASSERT_EQ(cellCount(grid), 4);
    ASSERT_TRUE(driver->tap(cell(grid, 1)->deleteBtn()));
    settle();
    EXPECT_EQ(grid->selectedAssets, (std::vector<std::string> { "asset-6" }));
    // This grid had room and already showed its add cell, so the count really drops: 1 net, 1
    // picked and the add cell.
    EXPECT_EQ(cellCount(grid), 3);
}

TEST_F(QuillImagesFixture, NetPictureDeletionIsTheHostsBusiness)
{
    auto grid = showGrid(6, 2);
    ASSERT_TRUE(driver->tap(cell(grid, 0)->deleteBtn()));
    EXPECT_EQ(host->deletedPids, (std::vector<std::int32_t> { 40 }));
    EXPECT_EQ(cellCount(grid), 3) << "a host that keeps the picture keeps the grid";
    EXPECT_EQ(host->clicks, 1);

    host->gridToUpdate = grid;
    ASSERT_TRUE(driver->tap(cell(grid, 1)->deleteBtn()));
    // The first picture was never removed, so cell 1 is still pid 41.
    EXPECT_EQ(host->deletedPids, (std::vector<std::int32_t> { 40, 41 }));
    EXPECT_EQ(grid->selectedNetPhotos->size(), 1u);
    EXPECT_EQ(cellCount(grid), 2);
}

TEST_F(QuillImagesFixture, TapOnAPictureOpensTheBrowserThere)
{
    auto grid = showGrid(6, 2);
    picker().setChoice({ "asset-7" });
    ASSERT_TRUE(tapCell(grid, 2));
    settle();
    ASSERT_TRUE(tapCell(grid, 1));
    auto& browser = Svc::PhotoBrowserStandIn::shared();
    auto call = browser.lastCall("show").arguments;
    EXPECT_EQ(call["currentIndex"].intValue(), 1);
    // Two net and one picked picture; the add cell is not counted.
    EXPECT_EQ(call["imageCount"].intValue(), 3);
    EXPECT_EQ(grid->highQualityImageURL(1).utf8(), "https://img.zentho.test/full1.png");
    EXPECT_TRUE(grid->highQualityImageURL(2).isNil()) << "picked pictures have no address";
    // Grid index 2 less the 2 net pictures is the first picked photo.
    EXPECT_EQ(grid->placeholderImage(2), grid->selectedPhotos[0]);
    EXPECT_EQ(host->clicks, 2);
}

TEST_F(QuillImagesFixture, SinglePictureGridShowsTheSelectButtonWithoutPreselection)
{
    auto grid = showGrid(1, 0);
    // Sets an id without its photo, so cell 0 is still the add cell, and the empty preselection
    // below is due to the limit of 1.
    grid->selectedAssets = { "asset-0" };
    ASSERT_TRUE(tapCell(grid, 0));
    auto options = picker().lastCall("present").arguments;
    EXPECT_TRUE(options["showSelectBtn"].boolValue());
    EXPECT_EQ(options["selectedAssets"].size(), 0u);
    EXPECT_EQ(options["maxImagesCount"].intValue(), 1);
}

TEST_F(QuillImagesFixture, CancelledPickerTellsTheHost)
{
    auto grid = showGrid(4, 0);
    picker().setOutcome("present", Svc::Outcome::cancel());
    ASSERT_TRUE(tapCell(grid, 0));
    settle();
    EXPECT_EQ(host->cancels, 1);
    EXPECT_EQ(host->finishes, 0);
    EXPECT_TRUE(grid->selectedPhotos.empty());
}

TEST_F(QuillImagesFixture, TakenPhotoIsSavedAndAppended)
{
    auto grid = showGrid(4, 0);
    grid->takePhoto();
    settle();
    ASSERT_EQ(grid->selectedAssets.size(), 1u);
    // rfind from position 0 is a prefix test: the saved photo's id must start with "saved-".
    EXPECT_EQ(grid->selectedAssets[0].rfind("saved-", 0), 0u);
    EXPECT_FALSE(picker().isProgressHUDVisible());
    EXPECT_EQ(cellCount(grid), 2);
}

}
