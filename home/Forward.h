#pragma once

// Forward declarations of the home folder's classes that other files name.
class GenreView;
class GetSuccessView;
class GetSuccessView_Delegate;
class SDKHandoffLogin;
class SDKJumpToApp;
class SwitchAccountView;
class SwitchAccountViewDelegate;
class UpdateView;
class UserGoHomeView;
class UserRecallSuspendedBallView;
class UserRecallSuspendedConfig;
class UserRecallSuspendedHiddenView;
class UserRecallSuspendedHiddenViewDelegate;
class UserRecallView;
class ZRPopCouponView_1;
class ZRPopCouponView_1Delegate;
