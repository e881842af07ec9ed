/*
 * Lists which JSON key fills each member of a picture reference, every key being the same as the
 * member's name.
 */
#include "kernel/models/ImageModel.h"

std::span<const ModelProperty<ImageModel>> ImageModel::properties()
{
    // The variants of a picture's address have separate rows with no fallback between them, so a
    // reader must pick the member its reply fills.
    static const ModelProperty<ImageModel> table[] = {
        { "game_type", &ImageModel::game_type },
        { "title", &ImageModel::title },
        { "pic", &ImageModel::pic },
        { "ad_pic", &ImageModel::ad_pic },
        { "jump_target", &ImageModel::jump_target },
        { "page_type", &ImageModel::page_type },
        { "param", &ImageModel::param },
        { "pic_path", &ImageModel::pic_path },
        { "high_pic_path", &ImageModel::high_pic_path },
        { "pic_height", &ImageModel::pic_height },
        { "pic_width", &ImageModel::pic_width },
        { "pid", &ImageModel::pid },
        { "pic_id", &ImageModel::pic_id },
    };
    return table;
}
