#include "messages/MessageVC.h"

#include "core/texts/ZMChineseConvert.h"

void MessageVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert("消息中心"));
}
