#pragma once

// Forward declarations of the account-trading screens.
class TradeGoodsDetailVC;
class TradeTableView;
class TradeVC;
