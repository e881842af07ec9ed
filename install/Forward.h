#pragma once

// Forward declarations of the signed-install screens.
class DownView;
class DownPersonalView;
class DownloadTipView;
class BindUDIDView;
class ZRVipDownLoadTipView;
class VipDownloadManager;
class VipDownSteadySignAppView;
class InstallToolView;
