#pragma once

// Forward declarations of the task screens.
class ZRTaskCenterVC;
class MakeJifenModel;
class ZRSignInTaskVC;
class TaskPointView;
class ZRRookieTaskVC;
class ZRDailyTaskVC;
