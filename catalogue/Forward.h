/*
 * Lets a header name the catalogue's classes through pointers and references without including
 * their definitions; code that makes one or calls its members needs the full header.
 */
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
class ReserveGameVC;
class SearchCell;
class SearchCell1;
class SearchCell2;
class SearchRecommandView;
class SearchRecommandViewDelegate;
class SearchVC;
class SearchView;
class SearchViewDelegate;
class Search_Cell1;
class Search_Cell2;
class Search_Cell3;
class Search_Cell4;
