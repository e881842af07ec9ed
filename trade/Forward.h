#pragma once

// Forward declarations of the account-trading screens.
class RecycleVC;
class TradeBuyGoodsVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeRecordVC;
class TradeSellAccountVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
