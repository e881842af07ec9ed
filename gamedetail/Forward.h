#pragma once

// Forward declarations of the gamedetail screens.
class BTActScroll;
class BTActScrollDelegate;
class BTGameDetailVC;
class BTGiftScroll;
class BTGiftScrollDelegate;
class BTWelfareTableView;
class BTWelfareTableViewDelegate;
class GameServerView;
class GiftModel;
class GiftView;
class H5PlayyingVC;
class WelfareScrollDelegate;
