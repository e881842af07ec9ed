#pragma once

// Forward declarations of the recharge screens and their pay-channel parts.
class RechargeVC;
class AmountSheetRules;
class RechargeChoseAmountView;
class RechargeChoseAmountViewDelegate;
class RechargeSuccessBannerView;
