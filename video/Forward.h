#pragma once

// Forward declarations of the short-video screens.
class HomeVideoListView;
class HomeVideoListViewDelegate;
class ShortVideoCommentView;
class ShortVideoCommentViewDelegate;
class ShortVideoVC;
