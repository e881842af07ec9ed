#pragma once

// Forward declarations of the voucher and coupon screens.
class SignAppUserGetCouponView;
class ZRPopCouponView_2;
class GetSuccessView;
class GetSuccessView_Delegate;
class MyCouponVC;
class CouponVC;
class GoodVoucherVC;
class UserGoHomeView;
class UserRecallView;
class ZRPopCouponView_1;
class ZRPopCouponView_1Delegate;
class PointShopVC;
class UnusedVouchersGameVC;
class IntegralTurntableVC;
class WinningRecordVC;
class WinningRecordCell;
class CardModel;
class MyCouponCell;
class CouponUesActionView;
class MobUseActionViewDelegate;
class UnusedVouchersGameCell;
class UnusedVouchersGameCellDelegate;
class ExchangeRecordsVC;
class ExchangeRecordsCell;
