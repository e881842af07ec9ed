#pragma once

// Forward declarations of the game channel pages.
class GameManage1234Model;
class ZKLimitTimeVC;
