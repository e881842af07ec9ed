#pragma once

// Forward declarations of the signed-install screens.
class DownView;
class VipDownSteadySignAppView;
class InstallToolView;
