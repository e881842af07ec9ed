/*
 * Lets a header name these classes in pointers and references without including their definitions;
 * code that creates one or calls its members needs the class's own header.
 */
#pragma once

// Forward declarations of the voucher and coupon screens.
class SignAppUserGetCouponView;
class ZRPopCouponView_2;
class MyCouponVC;
class CouponVC;
class GoodVoucherVC;
class PointShopVC;
class PointShopCell;
class PointModel;
class PointExchangeView;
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
