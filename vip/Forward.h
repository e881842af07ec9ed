#pragma once

// Forward declarations of the vip screens.
class VipSystemVC;
class PurchaseServiceVC;
class SteadySignSystemVC;
class SteadySignPayVC;
class VipSuccessView;
class VipPayVC;
class VipPayRows;
class VipPayPage;
class DownSteadySignAppView;
class GetSteadySignPopView;
class VIPTipView;
