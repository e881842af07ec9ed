/*
 * Lets headers hold pointers and references to these classes without including their definitions;
 * code that uses their members needs the defining header.
 */
#pragma once

// Forward declarations of the game channel pages.
class BTGameVC;
class BTGameVCDelegate;
class BtCollectCell;
class ChannelActView;
class ChannelPageVC;
class H5GameVC;
class H5GameVCDelegate;
class HomeVideoListView;
class HomeVideoListViewDelegate;
class ImageGameCell;
class InsideGameCollectCell;
class OutsideGameCollectCell;
class ZKGameVC;
class ZKGameVCDelegate;
class ZKLimitTimeVC;
class ZKWelfareCell;
