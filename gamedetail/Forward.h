/*
 * Lets a header name these classes in pointers and references without including their definitions;
 * code that creates one, calls its members or derives from it still needs the full header.
 */
#pragma once

// Forward declarations of the gamedetail screens.
class BTActScroll;
class BTActScrollDelegate;
class BTGameDetailVC;
class BTGiftScroll;
class BTGiftScrollDelegate;
class BTWelfareScroll;
class BTWelfareScrollDelegate;
class BTWelfareTableView;
class BTWelfareTableViewDelegate;
class DetailPageVC;
class GameDetailCommentTable;
class GameDetailCommentTableDelegate;
class GameServerView;
class GameWelfareScroll;
class GameWelfareScrollDelegate;
class GiftView;
class H5GameDetailVC;
class H5PlayyingVC;
class RecoGameView;
class RecoGameViewDelegate;
class TypeGameDetailVC;
class WelfareScrollDelegate;
class ZKGameDetailVC;
