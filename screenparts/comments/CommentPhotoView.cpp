/*
 * Turns a comment's picture list into tappable thumbnails and acts as the photo browser's data
 * source. setPhotoItemArray rebuilds the buttons, layoutSubviews places them later, and a tap goes
 * through buttonClick to the browser, which can ask back for placeholders and full-size URLs. One
 * index links it all: a picture's place in photoItemArray is also its button's tag, its slot in
 * m_thumbnails and m_pictures, and the browser's index. The rebuild reads type, so set type before
 * handing in the pictures.
 */
#include "screenparts/comments/CommentPhotoView.h"

#include "kernel/models/ImageModel.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

// The division rounds up so that a part-filled row counts. With a layout other than 2, five
// pictures give (5 + 2) / 3 = 2 rows, four give (4 + 1) / 2 = 2, and an empty list gives 0.
int CommentPhotoView::rowsFor(int layout, std::size_t count)
{
    const std::size_t columns = count == 4 || layout == 2 ? 2 : 3;
    return static_cast<int>((count + columns - 1) / columns);
}

void CommentPhotoView::setPhotoItemArray(const Fnd::Json& pictures)
{
    // Anything but an array becomes an empty one, so the old grid is removed and no new one is
    // built.
    photoItemArray = pictures.isArray() ? pictures : Fnd::Json::array();
    // Copies: removing a view changes its parent's list.
    for (auto child : std::vector(subviews()))
        child->removeFromSuperview();
    m_thumbnails.clear();
    m_pictures.clear();
    const std::size_t count = photoItemArray.size();
    if (type == 2) {
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 3); ++i)
            makeThumbnail(i, ImageModel::modelWithDict(photoItemArray[i])->pic_path.utf8());
        // With four or more pictures the loop has made three thumbnails, so index 2 exists. Five
        // pictures show "+2".
        if (count >= 4) {
            const auto& third = m_thumbnails[2];
            auto dimming = UI::View::make(third->bounds());
            dimming->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
            dimming->setTag(dimmingTag);
            dimming->setUserInteractionEnabled(true);
            third->addSubview(dimming);
            auto countLab = UI::Label::make(third->bounds());
            countLab->setTextColor(Gfx::Color::whiteColor());
            countLab->setTextAlignment(Gfx::TextAlignment::Center);
            countLab->setFont(Gfx::Font::boldSystem(20));
            countLab->setTag(countTag);
            countLab->setUserInteractionEnabled(true);
            countLab->setText(Fnd::format("+%@", Fnd::format("%d", static_cast<int>(count - 3))));
            // The label covers the third thumbnail and takes touches itself, so it needs its own
            // recognizer. The capture is weak because this view owns the label through its
            // subviews.
            std::weak_ptr<CommentPhotoView> weakSelf = sharedAs<CommentPhotoView>();
            countLab->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
                if (auto self = weakSelf.lock())
                    self->viewClick();
            }));
            third->addSubview(countLab);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            makeThumbnail(i, ImageModel::modelWithDict(photoItemArray[i])->pic_path.utf8());
    }
    setFrame({ 10, 10, 300, rowsFor(type, count) * 90.0 });
    // New thumbnails start at (0, 0), and a rebuild can leave the frame unchanged, so layout is
    // requested explicitly.
    setNeedsLayout();
}

std::shared_ptr<UI::Button> CommentPhotoView::makeThumbnail(std::size_t index, const std::string& url)
{
    auto thumbnail = UI::Button::make({ 0, 0, 80, 80 });
    thumbnail->setTag(static_cast<std::int64_t>(index));
    thumbnail->setBackgroundColor(Gfx::Color::black());
    thumbnail->layer().setCornerRadius(5);
    thumbnail->setClipsToBounds(true);
    auto picture = UI::ImageView::make(thumbnail->bounds());
    picture->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(false);
    picture->setImageWithURL(url, UI::Image::named("bt_place_head"));
    thumbnail->addSubview(picture);
    std::weak_ptr<CommentPhotoView> weakSelf = sharedAs<CommentPhotoView>();
    // The button stores the closure, so a strong reference to itself would keep it alive after a
    // rebuild has dropped it.
    std::weak_ptr<UI::Button> weakThumbnail = thumbnail;
    thumbnail->addTarget(weakSelf, [weakSelf, weakThumbnail] {
        auto self = weakSelf.lock();
        auto button = weakThumbnail.lock();
        if (self && button)
            self->buttonClick(*button);
    }, UI::ControlEventTouchUpInside);
    addSubview(thumbnail);
    m_thumbnails.push_back(thumbnail);
    m_pictures.push_back(picture);
    return thumbnail;
}

void CommentPhotoView::layoutSubviews()
{
    UI::View::layoutSubviews();
    // For types other than 2 the column count must agree with rowsFor: with four pictures, index 3
    // lands at (90, 90).
    const std::size_t columns = type != 2 && pictureCount() == 4 ? 2 : 3;
    for (std::size_t i = 0; i < m_thumbnails.size(); ++i) {
        const double x = 90.0 * static_cast<double>(i % columns);
        const double y = type == 2 ? 0 : 90.0 * static_cast<double>(i / columns);
        m_thumbnails[i]->setFrame({ x, y, 80, 80 });
    }
}

void CommentPhotoView::buttonClick(const UI::Button& thumbnail)
{
    // The count is that of the whole list, also in type 2, so the browser can reach pictures that
    // have no thumbnail.
    Svc::PhotoBrowser::shared().show(static_cast<int>(thumbnail.tag()), pictureCount(), sharedAs<CommentPhotoView>(),
        weakAs<CommentPhotoView>(), type == 2 ? 2 : 0);
}

void CommentPhotoView::viewClick()
{
    if (m_thumbnails.size() > 2)
        buttonClick(*m_thumbnails[2]);
}

std::shared_ptr<const Gfx::Image> CommentPhotoView::placeholderImage(int index)
{
    if (index < 0)
        return nullptr;
    std::size_t shown = static_cast<std::size_t>(index);
    // Type 2 loads at most three images, so later pictures borrow the third: index 5 reads slot 2.
    if (type == 2 && shown > 1)
        shown = 2;
    return shown < m_pictures.size() ? m_pictures[shown]->image() : nullptr;
}

Fnd::Str CommentPhotoView::highQualityImageURL(int index)
{
    if (index < 0 || index >= pictureCount())
        return {};
    return ImageModel::modelWithDict(photoItemArray[static_cast<std::size_t>(index)])->high_pic_path;
}
