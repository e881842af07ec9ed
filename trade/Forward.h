#pragma once

// Forward declarations of the account-trading screens.
class AccountModel;
class RecycleVC;
class TradeBuyGoodsVC;
class TradeChooseGameVC;
class TradeChooseSubAccountVC;
class TradeContainSellView;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeRecordVC;
class TradeRuleView1;
class TradeSellAccountVC;
class TradeSetGoodsTitleOrDesVC;
class TradeTableView;
class TradeUseDescriptionVC;
class TradeVC;
