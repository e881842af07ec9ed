/*
 * Lets headers name the trading classes in pointers, references and smart pointers without
 * including their definitions. Code that creates one, calls its methods or derives from it still
 * needs the full header.
 */
#pragma once

// Forward declarations of the account-trading screens.
class RecycleCell;
class RecycleModel;
class RecycleRecordCell;
class RecycleRecordVC;
class RecycleTipView;
class AccountModel;
class RecycleVC;
class TradeBuyGoodsSuccessVC;
class TradeBuyGoodsVC;
class TradeChooseGameVC;
class TradeChooseSubAccountVC;
class TradeContainSellView;
class TradeHotVC;
class TradeGoodsDetailVC;
class TradeModifyPriceView;
class TradeProcessVC;
class TradeRecordVC;
class TradeRuleView2;
class TradeRuleView1;
class TradeSearchVC;
class TradeSellAccountVC;
class TradeSetGoodsTitleOrDesVC;
class TradeStateVC;
class TradeUseDescriptionVC;
class TradeVC;
