#include "welfare/MyCouponVC.h"

#include "core/texts/ZMChineseConvert.h"

void MyCouponVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert("我的优惠券"));
}
