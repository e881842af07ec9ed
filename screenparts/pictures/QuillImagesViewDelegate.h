#pragma once

#include <cstdint>
#include <memory>

class ImageModel;

// What the picture grid tells its host screen. The host must implement QuillImagesViewClick;
// the others are optional (their defaults do nothing).
class QuillImagesViewDelegate {
public:
    virtual ~QuillImagesViewDelegate() = default;
    // After every tap on a cell and after every deletion.
    virtual void QuillImagesViewClick() { }
    // The photo picker was cancelled.
    virtual void QuillCancelChooseClick() { }
    // Pictures were picked and the grid reloaded.
    virtual void QuillFinishChooseClick() { }
    // The delete button of an already uploaded picture was tapped; the host removes it.
    virtual void QuillDeleteImage(const std::shared_ptr<ImageModel>& model, std::int64_t tag)
    {
        (void)model;
        (void)tag;
    }
};
