#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class HomeCommonVCDelegate;

// A server-defined page of the Home tab: banners and a paged list of games for one extend id
// and slider id.
class HomeCommonVC : public BaseVC {
public:
    UI_OBJECT(HomeCommonVC, BaseVC)

    void setEid(int eid, int sliderId);
    int eid() const { return m_eid; }
    int sliderId() const { return m_slider_id; }

    std::weak_ptr<HomeCommonVCDelegate> homeCommonVcDelegate;

private:
    int m_eid { 0 };
    int m_slider_id { 0 };
};
