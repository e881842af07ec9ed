#pragma once

// Forward declarations of the payment screens.
class APWebViewController;
