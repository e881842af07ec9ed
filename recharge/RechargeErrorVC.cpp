#include "recharge/RechargeErrorVC.h"

#include "platform/services/CustomerServiceChat.h"
#include "platform/ui/ScrollView.h"

RechargeErrorVC::RechargeErrorVC() = default;
RechargeErrorVC::~RechargeErrorVC() = default;

void RechargeErrorVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    initUI();
}

void RechargeErrorVC::viewWillAppear(bool animated) { BaseVC::viewWillAppear(animated); }

void RechargeErrorVC::initUI() { }

void RechargeErrorVC::btnClick() { Svc::CustomerServiceChat::shared().enterChat(chatParams()); }

Svc::ChatParams RechargeErrorVC::chatParams() { return {}; }
