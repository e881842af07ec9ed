/*
 * Declares the vip classes by name, so that a header can hold pointers to them without including
 * their full definitions.
 */
#pragma once

// Forward declarations of the vip screens.
class VipSystemVC;
class PurchaseServiceVC;
class SteadySignSystemVC;
class SteadySignPayVC;
class VipPayVC;
class VipPayRows;
class VipPayPage;
class DownSteadySignAppView;
class GetSteadySignPopView;
class VIPTipView;
class VipPayVC;
class VipFreeView;
class VipTrialVC;
class ZRUserGetVipVC;
class ZRUserGetVipChoseTypeView;
class ZRUserGetVipChoseTypeView_1;
