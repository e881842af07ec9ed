#pragma once

// Forward declarations of the activities screens.
class Give648VC;
class ShareVC;
class InviteVC;
class ZRView1;
class QQShareTool;
