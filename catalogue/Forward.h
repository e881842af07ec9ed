#pragma once

// Forward declarations of the catalogue screens.
class GameNewServerVC;
class GameTypeClassifyVC;
class GenreView;
class ReserveGameVC;
class SearchVC;
