#pragma once

// Forward declarations of the catalogue screens.
class GameNewServerVC;
class GameRankVC;
class GameRankVCDelegate;
class GameTypeClassifyVC;
class GenreView;
class RankBTGameCell;
class RankH5GameCell;
class RankRowParts;
class RankZKGameCell;
class ReserveGameVC;
class SearchVC;
