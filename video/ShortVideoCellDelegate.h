#pragma once

#include "video/ShortVideoViewDelegate.h"

// The Video tab's handling of a page's actions, each with the row's game.
class ShortVideoCellDelegate : public ShortVideoViewDelegate { };
