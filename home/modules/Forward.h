#pragma once

// Forward declarations of the home pages' module views, their cells and strip layouts.
class CommendGameDiscountFlowLayout;
class CommendGameEditorFlowLayout;
class CommendGameNewFlowLayout;
class CommendGamePageFlowLayout;
class CommendGameTypeView_6Layout;
class CommendGameTypeView_6LayoutDelegate;
class CommendGameYearFlowLayout;
class HomeCommonBannerCell;
