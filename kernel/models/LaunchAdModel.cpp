/*
 * Lists the reply keys of the splash ad, all equal to the member names; width and height have no
 * row, so a reply can't set them.
 */
#include "kernel/models/LaunchAdModel.h"

std::span<const ModelProperty<LaunchAdModel>> LaunchAdModel::properties()
{
    static const ModelProperty<LaunchAdModel> table[] = {
        { "pic", &LaunchAdModel::pic },
        { "page_type", &LaunchAdModel::page_type },
        { "param", &LaunchAdModel::param },
        { "gameid", &LaunchAdModel::gameid },
        { "type", &LaunchAdModel::type },
        { "splash", &LaunchAdModel::splash },
        { "openUrl", &LaunchAdModel::openUrl },
        { "contentSize", &LaunchAdModel::contentSize },
        { "duration", &LaunchAdModel::duration },
    };
    return table;
}
