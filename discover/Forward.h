#pragma once

// Forward declarations of the discover screens.
class GameCollectDiscountZoneVC;
class GameCollectNewGameVC;
class GameCollectNewGameVCDelegate;
class GameCollectVC;
class GameStrategyDetailVC;
class GameStrategyVC;
class OutsideGameCollectCell;
