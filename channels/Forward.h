#pragma once

// Forward declarations of the game channel pages.
class BtCollectCell;
class BTGameVC;
class BTGameVCDelegate;
class ChannelActView;
class ChannelPageVC;
class H5GameVC;
class H5GameVCDelegate;
class ImageGameCell;
class InsideGameCollectCell;
class ZKGameVC;
class ZKGameVCDelegate;
class ZKLimitTimeVC;
class ZKWelfareCell;
