#pragma once

// Forward declarations of the desktop layer, for headers that only name its types.
namespace Desk {
class DesktopWindow;
class EventWaiter;
class InputRouter;
}
