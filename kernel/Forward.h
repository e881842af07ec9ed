/*
 * Declares the kernel's classes and one class template by name alone, so that headers which only
 * point or refer to them need not include their definitions; code that uses their members still
 * must.
 */
#pragma once

#include "kernel/texts/Forward.h"

// Forward declarations of the kernel.
class AppDelegate;
class BaseNavVC;
class BaseScrollView;
class BaseTableViewCell;
class BaseVC;
class ListRow;
class CALayerAnimate;
class CashierAppLink;
class LaunchAdModel;
class NSStringReplace;
class NSTimerBlock;
class NavView;
class NestedScrollTab;
class BaseModel;
class GameModel;
class GoodsModel;
class ImageModel;
class OrderModel;
class TempData;
class ToolClass;
class UserModel;
template<class M>
struct ModelProperty;
class ActModel;
class CommentModel;
class GameManage1234Model;
class GenreModel;
class GiftModel;
class LoginVCDelegate;
class TaskModel;
class TrialModel;
