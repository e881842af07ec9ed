#pragma once

// Forward declarations of the payment screens.
class APWebViewController;
class OrderCell;
class OrderVC;
class PaypalAppealSuccessVC;
class PaypalAppealVC;
