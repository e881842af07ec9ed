/*
 * Lets headers hold pointers and references to these classes without including them; using a
 * member still needs the full definition.
 */
#pragma once

// Forward declarations of the discover screens.
class CommendNewCollectionViewCell;
class CommendNewCollectionViewCellDelegate;
class GameCollectDiscountZoneCell;
class GameCollectDiscountZoneVC;
class GameCollectNewGameCell;
class GameCollectNewGameCellDelegate;
class GameCollectNewGameVC;
class GameCollectNewGameVCDelegate;
class GameCollectVC;
class GameStrategyDetailVC;
class GameStrategyVC;
