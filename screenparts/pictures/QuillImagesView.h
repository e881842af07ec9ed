#pragma once

#include "screenparts/pictures/QuillImagesViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/CollectionView.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
}

// The picture grid of the upload forms: the already uploaded pictures (dictionaries with
// "pic_path", "high_pic_path", "pid"), then the pictures picked since the form opened, then
// an add cell while the grid holds fewer than maxSelectedCount. The add cell opens the photo
// picker, a picture opens the photo browser, each picture has a delete button. Uploads are
// the host's business: it reads selectedPhotos when it submits.
class QuillImagesView : public UI::View,
                        public UI::CollectionViewDataSource,
                        public UI::CollectionViewDelegateFlowLayout,
                        public Svc::PhotoBrowserDataSource {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;

    UI_OBJECT_IDENTITY(QuillImagesView, UI::View)


    // countPerRowInView 0 keeps 5; a margin above 0 also sets the insets (10, m/2 - 2, 0, m/2 + 2).
    // `photo` is shared with the host: later changes of either side are seen by both.
    static std::shared_ptr<QuillImagesView> make(const Gfx::Rect& frame, unsigned countPerRowInView, double margin,
        std::shared_ptr<std::vector<Fnd::Json>> photo);

    unsigned maxSelectedCount { 9 };
    unsigned countPerRowInView { 5 };
    unsigned countPerRowInAlbum { 4 };
    double margin { 12 };
    Gfx::EdgeInsets contentInsets { 12, 4, 12, 8 };
    std::vector<ImagePtr> selectedPhotos;
    std::vector<std::string> selectedAssets;
    std::shared_ptr<std::vector<Fnd::Json>> selectedNetPhotos;
    std::shared_ptr<UI::CollectionView> collectionView;
    std::weak_ptr<QuillImagesViewDelegate> navcDelegate;

    double itemWH() const { return m_itemWH; }

    void pushImagePickerController();
    void takePhoto();
    void refreshCollectionViewWithAddedAsset(const std::string& asset, ImagePtr image);
    void deleteBtnClik(UI::Button& sender);

    // Collection view.
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // Photo browser.
    ImagePtr placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int index) override;

private:
    size_t netCount() const { return selectedNetPhotos ? selectedNetPhotos->size() : 0; }
    void configCollectionView();

    double m_itemWH { 0 };
};
