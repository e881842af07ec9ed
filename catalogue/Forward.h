#pragma once

// Forward declarations of the catalogue screens.
class GameTypeClassifyVC;
class SearchVC;
