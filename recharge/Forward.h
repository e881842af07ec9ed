#pragma once

// Forward declarations of the recharge screens and their pay-channel parts.
class PayChannelCode;
class PayChoiceCell;
class RechargePayTypeCell;
class TradeCurrencyCodeChoseCell;
class RechargeVC;
class AmountSheetRules;
class RechargeChoseAmountView;
class RechargeChoseAmountViewDelegate;
class RechargeSuccessBannerView;
