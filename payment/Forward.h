#pragma once

// Forward declarations of the payment screens.
class APWebViewController;
class PayDoVC;
class SDKPayDoVCDelegate;
class YiLianPayInfoViewController;
class YiLianPayMyBankCardVC;
class YiLianPayVC;
