#pragma once

// Forward declarations of the task screens.
class ZRTaskCenterVC;
class TaskModel;
class ZRRookieTaskVC;
class ZRDailyTaskVC;
