#pragma once

// Forward declarations of the activities screens.
class ActModel;
class Give648VC;
class ShareVC;
class InviteVC;
class ZRView;
class ZRView1;
class QQShareTool;
class ActView;
