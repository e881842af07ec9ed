/*
 * Shows pictures loaded by address, then pictures picked on the device, then an add tile while
 * there is room. One index runs through the code: below netCount() it points into
 * selectedNetPhotos, otherwise, less netCount(), into selectedPhotos and the parallel
 * selectedAssets. Taps open the picker or the photo browser, and delete buttons carry their index
 * as a tag. After a change to the lists the grid must be reloaded or updated, or its item count no
 * longer fits them.
 */
#include "screenparts/pictures/QuillImagesView.h"

#include "kernel/models/ImageModel.h"
#include "screenparts/pictures/QuillImagesCell.h"
#include "platform/foundation/Log.h"
#include "platform/services/Camera.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

// The photo list is shared with the caller, not copied, so changes made there show after the next
// reload; null gets a fresh empty list. A row count of 0 or a margin not above 0 keeps the
// member's default. configCollectionView comes last because it reads these values.
std::shared_ptr<QuillImagesView> QuillImagesView::make(const Gfx::Rect& frame, unsigned countPerRowInView, double margin,
    std::shared_ptr<std::vector<Fnd::Json>> photo)
{
    auto view = makeView<QuillImagesView>(frame);
    view->selectedNetPhotos = photo ? std::move(photo) : std::make_shared<std::vector<Fnd::Json>>();
    if (countPerRowInView != 0)
        view->countPerRowInView = countPerRowInView;
    if (margin > 0) {
        view->margin = margin;
        view->contentInsets = { 10, margin / 2 - 2, 0, margin / 2 + 2 };
    }
    view->configCollectionView();
    return view;
}

void QuillImagesView::configCollectionView()
{
    double w = frame().width();
    double h = frame().height();
    // The item width leaves one margin per item: 400 wide with 4 per row and margin 10 gives 90.
    // Four items, three gaps of 10 and side insets of 3 and 7 then fill 360 + 30 + 10 = 400.
    m_itemWH = w / countPerRowInView - margin;
    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setItemSize({ m_itemWH, m_itemWH });
    layout->setMinimumInteritemSpacing(margin);
    layout->setMinimumLineSpacing(margin);

    collectionView = UI::CollectionView::make({ 0, 0, w, h }, layout);
    collectionView->setAlwaysBounceVertical(true);
    collectionView->setBackgroundColor(Gfx::Color::whiteColor());
    collectionView->setContentInset(contentInsets);
    // This view owns the collection view, so the collection view gets only weak pointers back.
    collectionView->setDataSource(weakAs<QuillImagesView>());
    collectionView->setDelegate(weakAs<QuillImagesView>());
    collectionView->registerCellClass<QuillImagesCell>(QuillImagesCell::reuseIdentifier);
    addSubview(collectionView);
}

std::int64_t QuillImagesView::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    size_t count = netCount() + selectedPhotos.size();
    // The extra item is the add tile: with a maximum of 9, 5 pictures give 6 items and 9 give 9.
    // cellForItemAtIndexPath and didSelectItemAtIndexPath repeat this test, and the three must
    // stay in step.
    return static_cast<std::int64_t>(count < maxSelectedCount ? count + 1 : count);
}

std::shared_ptr<UI::CollectionViewCell> QuillImagesView::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<QuillImagesCell>(view.dequeueReusableCellWithReuseIdentifier(QuillImagesCell::reuseIdentifier, indexPath));
    // Cells are reused, so each branch below sets picture, border and delete button in full
    // instead of relying on what an earlier use left.
    cell->videoImageView()->setHidden(true);
    size_t index = static_cast<size_t>(indexPath.item());
    size_t net = netCount();
    size_t count = net + selectedPhotos.size();
    if (index == count && count < maxSelectedCount) {
        cell->imageView()->setImage(UI::Image::named("AlbumAddBtn.png"));
        cell->imageView()->layer().setBorderWidth(2);
        cell->deleteBtn()->setHidden(true);
    } else if (index < net) {
        auto model = ImageModel::modelWithDict((*selectedNetPhotos)[index]);
        cell->imageView()->setImageWithURL(model->pic_path.utf8(), UI::Image::named("bt_place_head"));
        cell->imageView()->layer().setBorderWidth(0);
        cell->deleteBtn()->setHidden(false);
    } else {
        // An index past the picked pictures clears the image, so a reused cell does not show an
        // old one.
        cell->imageView()->setImage(index - net < selectedPhotos.size() ? selectedPhotos[index - net] : nullptr);
        cell->imageView()->layer().setBorderWidth(0);
        cell->deleteBtn()->setHidden(false);
    }
    // The action reads the index from this tag at the time of the tap, so the tag must be renewed
    // whenever the cell is handed out for another position.
    cell->deleteBtn()->setTag(static_cast<std::int64_t>(index));
    // A reused cell still carries the action of its earlier use; without the removal one tap would
    // run the deletion several times.
    cell->deleteBtn()->removeTarget(nullptr);
    std::weak_ptr<QuillImagesView> weakSelf = weakAs<QuillImagesView>();
    cell->deleteBtn()->addAction([weakSelf](UI::Control& sender, UI::Event*) {
        if (auto self = weakSelf.lock())
            self->deleteBtnClik(static_cast<UI::Button&>(sender));
    }, UI::ControlEventTouchUpInside);
    return cell;
}

void QuillImagesView::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    size_t index = static_cast<size_t>(indexPath.item());
    size_t count = netCount() + selectedPhotos.size();
    if (index == count && count < maxSelectedCount) {
        pushImagePickerController();
    } else {
        // The count leaves out the add tile, so the browser pages through pictures only.
        Svc::PhotoBrowser::shared().show(static_cast<int>(index), static_cast<int>(count), collectionView,
            weakAs<QuillImagesView>());
    }
    if (auto delegate = navcDelegate.lock())
        delegate->QuillImagesViewClick();
}

QuillImagesView::ImagePtr QuillImagesView::placeholderImage(int index)
{
    // The picture is taken from the cell on display; an item that has no cell at the moment gives
    // null.
    auto cell = std::dynamic_pointer_cast<QuillImagesCell>(collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(index, 0)));
    return cell ? cell->imageView()->image() : nullptr;
}

Fnd::Str QuillImagesView::highQualityImageURL(int index)
{
    // Only pictures loaded by address have a large version to fetch; a picked picture gives a
    // default string.
    if (index < 0 || static_cast<size_t>(index) >= netCount())
        return {};
    return ImageModel::modelWithDict((*selectedNetPhotos)[static_cast<size_t>(index)])->high_pic_path;
}

void QuillImagesView::pushImagePickerController()
{
    if (maxSelectedCount == 0)
        return;
    Svc::PhotoPickerOptions options;
    // Only the pictures loaded by address reduce the limit: a maximum of 9 with 4 of them allows
    // 5. Pictures picked earlier are not subtracted, because the picker's result replaces them
    // instead of adding to them.
    options.maxImagesCount = static_cast<int>(maxSelectedCount) - static_cast<int>(netCount());
    options.columnNumber = static_cast<int>(countPerRowInAlbum);
    options.pushPhotoPickerVc = true;
    options.allowPickingVideo = false;
    options.allowPickingOriginalPhoto = false;
    options.sortAscendingByModificationDate = false;
    // Earlier choices go back to the picker so that they can be kept in the new result; with a
    // maximum of one, the choice starts afresh.
    if (maxSelectedCount > 1)
        options.selectedAssets = selectedAssets;
    options.showSelectBtn = maxSelectedCount < 2;

    std::weak_ptr<QuillImagesView> weakSelf = weakAs<QuillImagesView>();
    Svc::PhotoPicker::shared().present(options,
        [weakSelf](const Svc::PhotoPickResult& result) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Both lists are replaced together, since the same position in each must mean the same
            // picture.
            self->selectedPhotos = result.photos;
            self->selectedAssets = result.assets;
            self->collectionView->reloadData();
            if (auto delegate = self->navcDelegate.lock())
                delegate->QuillFinishChooseClick();
        },
        [weakSelf] {
            // Cancelling leaves both lists as they were and only tells the delegate.
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto delegate = self->navcDelegate.lock())
                delegate->QuillCancelChooseClick();
        });
}

void QuillImagesView::deleteBtnClik(UI::Button& sender)
{
    // Holds the view until the end, as a delegate called below may drop the last other reference
    // to it.
    auto keepAlive = sharedAs<QuillImagesView>();
    size_t index = static_cast<size_t>(sender.tag());
    size_t net = netCount();
    // A picture loaded by address is only reported: neither selectedNetPhotos nor the grid changes
    // here, so removal and reload are up to the delegate.
    if (index < net) {
        auto model = ImageModel::modelWithDict((*selectedNetPhotos)[index]);
        if (auto delegate = navcDelegate.lock())
            delegate->QuillDeleteImage(model, static_cast<std::int64_t>(index));
    } else if (index - net < selectedPhotos.size()) {
        // With 2 pictures loaded by address, index 3 erases picked picture 1, and the same
        // position is then erased from selectedAssets.
        selectedPhotos.erase(selectedPhotos.begin() + static_cast<std::ptrdiff_t>(index - net));
        if (index - net < selectedAssets.size())
            selectedAssets.erase(selectedAssets.begin() + static_cast<std::ptrdiff_t>(index - net));
        // True when the grid was full before the erase. With a maximum of 9, 9 pictures become 8
        // plus the add tile, still 9 items, so a batch that only deletes would contradict
        // numberOfItemsInSection. With 5 pictures the items go from 6 to 5, which fits one
        // deletion.
        if (maxSelectedCount == net + selectedPhotos.size() + 1) {
            collectionView->reloadData();
        } else {
            // The closures hold the collection view itself, so the update can finish even if this
            // view is gone. The reload at its end renews the delete tags of the cells that moved
            // up by one.
            auto grid = collectionView;
            grid->performBatchUpdates([grid, index] { grid->deleteItemsAtIndexPaths({ UI::IndexPath::forItem(static_cast<std::int64_t>(index), 0) }); },
                [grid](bool) { grid->reloadData(); });
        }
    }
    if (auto delegate = navcDelegate.lock())
        delegate->QuillImagesViewClick();
}

void QuillImagesView::refreshCollectionViewWithAddedAsset(const std::string& asset, ImagePtr image)
{
    // One entry is added to both lists, which keeps their positions paired.
    selectedAssets.push_back(asset);
    selectedPhotos.push_back(std::move(image));
    collectionView->reloadData();
}

void QuillImagesView::takePhoto()
{
    auto& camera = Svc::Camera::shared();
    if (!camera.isAvailable()) {
        Fnd::log("模拟器中无法打开照相机,请在真机中使用");
        return;
    }
    std::weak_ptr<QuillImagesView> weakSelf = weakAs<QuillImagesView>();
    camera.present(
        [weakSelf](std::shared_ptr<const Gfx::Image> image, const std::string& mediaType) {
            auto self = weakSelf.lock();
            if (!self || mediaType != "public.image")
                return;
            Svc::Camera::shared().dismiss();
            // A picker of one picture, sorted ascending: the new picture is the last asset.
            auto& picker = Svc::PhotoPicker::shared();
            picker.showProgressHUD();
            // Saving runs through two further callbacks, so the view is held weakly and looked up
            // again at the end. The image is captured because the library only supplies the
            // identifier that goes with it.
            picker.savePhoto(image, [weakSelf, image](const Fnd::Str& error) {
                auto& library = Svc::PhotoPicker::shared();
                // A nil error means the picture was saved. This path ends the chain, so it must
                // hide the progress display itself.
                if (!error.isNil()) {
                    library.hideProgressHUD();
                    Fnd::log("图片保存失败 " + error.utf8());
                    return;
                }
                library.cameraRollAssets(true, [weakSelf, image](const std::vector<Svc::PhotoAsset>& assets) {
                    // Hidden before the view is checked, so the progress display goes away even
                    // when the view no longer exists.
                    Svc::PhotoPicker::shared().hideProgressHUD();
                    auto self = weakSelf.lock();
                    // An empty list has no last element, so back() must not be reached with one.
                    if (!self || assets.empty())
                        return;
                    self->refreshCollectionViewWithAddedAsset(assets.back().identifier, image);
                });
            });
        },
        [] { Svc::Camera::shared().dismiss(); });
}
