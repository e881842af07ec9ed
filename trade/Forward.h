#pragma once

// Forward declarations of the account-trading screens.
class AccountModel;
class RecycleVC;
class TradeBuyGoodsVC;
class TradeCell;
class TradeChooseGameVC;
class TradeChooseSubAccountVC;
class TradeCollectionViewCell;
class TradeContainSellView;
class TradeHotVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeProcessVC;
class TradeRecordVC;
class TradeRuleView1;
class TradeSearchVC;
class TradeSellAccountVC;
class TradeSetGoodsTitleOrDesVC;
class TradeStateVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
