#pragma once

// Forward declarations of the catalogue screens.
class GameClassifyView;
class GameClassifyViewDelegate;
class GameNewServerVC;
class GameRankVC;
class GameRankVCDelegate;
class GameTypeClassifyVC;
class GenreModel;
class GenreView;
class RankBTGameCell;
class RankH5GameCell;
class RankRowParts;
class RankZKGameCell;
class ReserveGameCell;
class ReserveGameVC;
class ReserveMyGameCell;
class ReserveMyGameVC;
class ReserveMyGameVCDelegate;
class ReservePageVC;
class ReserveRequests;
class ReserveRowParts;
class SearchVC;
