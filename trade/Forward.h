#pragma once

// Forward declarations of the account-trading screens.
class RecycleVC;
class TradeBuyGoodsSuccessVC;
class TradeBuyGoodsVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeRecordVC;
class TradeRuleView2;
class TradeSearchVC;
class TradeSellAccountVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
