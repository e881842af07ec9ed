#pragma once

// Forward declarations of the account-trading screens.
class RecycleVC;
class TradeBuyGoodsSuccessVC;
class TradeBuyGoodsVC;
class TradeCell;
class TradeCollectionViewCell;
class TradeHotVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeProcessVC;
class TradeRecordVC;
class TradeRuleView2;
class TradeSearchVC;
class TradeSellAccountVC;
class TradeStateVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
