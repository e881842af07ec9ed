#pragma once

// Forward declarations of the task screens.
class ZRTaskCenterVC;
class TaskModel;
