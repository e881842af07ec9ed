#include "home/HomeVC.h"

#include "account/UserHelper.h"

void HomeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    UserHelper::restoreSession();
}
