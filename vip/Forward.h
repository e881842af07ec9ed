#pragma once

// Forward declarations of the vip screens.
class VipSystemVC;
class PurchaseServiceVC;
class SteadySignSystemVC;
class SteadySignPayVC;
class VipSuccessView;
class DownSteadySignAppView;
class GetSteadySignPopView;
class VIPTipView;
