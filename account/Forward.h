#pragma once

// Forward declarations of the account screens.
class LoginVC;
class LoginVCDelegate;
class MobileRegisterDelegate;
class MobileRegisterVC;
class VerifyRealNameVC;
