#pragma once

// Forward declarations of the game channel pages.
class BtCollectCell;
class BTGameCell;
class BTGameVC;
class BTGameVCDelegate;
class ChannelActView;
class ChannelPageVC;
class GameManage1234Model;
class GameRowParts;
class H5GameCell;
class H5GameVC;
class H5GameVCDelegate;
class ImageGameCell;
class InsideGameCollectCell;
class ZKGameCell;
class ZKGameVC;
class ZKGameVCDelegate;
class ZKLimitTimeVC;
class ZKWelfareCell;
