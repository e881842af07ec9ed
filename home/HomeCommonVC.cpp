#include "home/HomeCommonVC.h"

#include "home/HomeCommonVCDelegate.h"

void HomeCommonVC::setEid(int eid, int sliderId)
{
    m_eid = eid;
    m_slider_id = sliderId;
}
