#pragma once

// Forward declarations of the discover screens.
class GameCollectDiscountZoneVC;
class GameCollectVC;
class GameStrategyDetailVC;
class GameStrategyVC;
