#pragma once

// Forward declarations of the game channel pages.
class BTGameVC;
class BTGameVCDelegate;
class ChannelActView;
class ChannelPageVC;
class GameManage1234Model;
class H5GameVC;
class H5GameVCDelegate;
class ZKGameVC;
class ZKGameVCDelegate;
class ZKLimitTimeVC;
