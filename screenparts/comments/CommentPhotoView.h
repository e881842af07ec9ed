#pragma once

#include "platform/foundation/Json.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UI {
class Button;
class ImageView;
}

// The pictures of one comment as 80 × 80 thumbnails on a 90-point step; a tap opens the photo
// browser on that picture. Type 2 (the list rows) shows at most three in one row and marks the
// third with "+n" for the n pictures not shown; any other type shows every picture in rows of
// three, two by two for exactly four.
class CommentPhotoView : public UI::View, public Svc::PhotoBrowserDataSource {
public:
    static constexpr std::int64_t dimmingTag = 10000;
    static constexpr std::int64_t countTag = 10001;

    UI_OBJECT_IDENTITY(CommentPhotoView, UI::View)
    static std::shared_ptr<CommentPhotoView> make(const Gfx::Rect& frame = {}) { return makeView<CommentPhotoView>(frame); }

    void setType(int value) { type = value; }
    // The comment's pictures (dictionaries with "pic_path" and "high_pic_path"); rebuilds the
    // grid and gives the view the frame (10, 10, 300, rows × 90).
    void setPhotoItemArray(const Fnd::Json& pictures);
    void layoutSubviews() override;

    // A thumbnail's tap: the browser opens on its tag.
    void buttonClick(const UI::Button& thumbnail);
    // The "+n" label's tap: as the third thumbnail's.
    void viewClick();

    // Photo browser.
    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int index) override;

    // The rows a grid of `count` pictures takes.
    static int rowsFor(int type, std::size_t count);

    Fnd::Json photoItemArray { Fnd::Json::array() };
    int type { 0 };

private:
    int pictureCount() const { return photoItemArray.isArray() ? static_cast<int>(photoItemArray.size()) : 0; }
    std::shared_ptr<UI::Button> makeThumbnail(std::size_t index, const std::string& url);

    std::vector<std::shared_ptr<UI::Button>> m_thumbnails;
    // The picture inside each thumbnail, filling it.
    std::vector<std::shared_ptr<UI::ImageView>> m_pictures;
};
