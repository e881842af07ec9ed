#pragma once

// Forward declarations of the payment screens.
class APWebViewController;
class OrderVC;
class PayDoVC;
class PaypalAppealSuccessVC;
class PaypalAppealVC;
class YiLianPayInfoViewController;
class YiLianPayMyBankCardVC;
class YiLianPayVC;
