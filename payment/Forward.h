#pragma once

// Forward declarations of the payment screens.
class APWebViewController;
class OrderCell;
class OrderVC;
class PayDoVC;
class PaypalAppealSuccessVC;
class PaypalAppealVC;
class SDKPayDoVCDelegate;
class YiLianPayInfoViewController;
class YiLianPayMyBankCardVC;
class YiLianPayVC;
