#pragma once

// Forward declarations of the account-trading screens.
class RecycleCell;
class RecycleModel;
class RecycleRecordCell;
class RecycleRecordVC;
class RecycleTipView;
class RecycleVC;
class TradeBuyGoodsVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeRecordVC;
class TradeSellAccountVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
