#pragma once

#include "core/texts/Forward.h"

// Forward declarations of the app core.
class AppDelegate;
class BaseModel;
class GameModel;
class ImageModel;
class OrderModel;
class TempData;
class ToolClass;
class UserModel;
template<class M>
struct ModelProperty;
