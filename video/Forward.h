/*
 * Names the short-video and danmaku classes so that headers can hold pointers or references
 * without including them.
 */
#pragma once

// Forward declarations of the short-video screens.
class ShortVideoCommentView;
class ShortVideoCommentViewDelegate;
class ShortVideoVC;
class DanmakuClock;
class FDanmakuModel;
class FDanmakuModelProtocol;
class FDanmakuView;
class FDanmakuViewProtocol;
class ShortVideoCell;
class ShortVideoCellDelegate;
class ShortVideoView;
class ShortVideoViewDelegate;
