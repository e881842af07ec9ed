#pragma once

// Forward declarations of the catalogue screens.
class ClassifyBar;
class ClassifyButton;
class ClassifyTypeSlots;
class GameClassifyVC;
class GameClassifyView;
class GameClassifyViewDelegate;
class GameNewServerVC;
class GameRankVC;
class GameRankVCDelegate;
class GameTypeClassifyVC;
class GenreEntries;
class GenreModel;
class GenreView;
class RankBTGameCell;
class RankH5GameCell;
class RankRowParts;
class RankZKGameCell;
class ReserveGameVC;
class SearchVC;
