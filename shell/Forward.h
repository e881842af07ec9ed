#pragma once

// Forward declarations of the shell.
class AppCenterView;
class AppPopCollectionView;
class KBTabbar;
class KBTabbarController;
class LaunchAdManager;
class LaunchAdView;
class RechargeSocket;
class RechargeSocketDelegate;
