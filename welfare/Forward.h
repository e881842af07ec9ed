#pragma once

// Forward declarations of the voucher and coupon screens.
class SignAppUserGetCouponView;
class ZRPopCouponView_2;
