#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>

class ZRView1;

namespace UI {
class Label;
}

// The invite-and-share page "邀请送豪礼": the share texts of "invite_data" (in the current
// invitation mode) and the share panel laid in place at the bottom.
class ShareVC : public BaseVC {
public:
    UI_OBJECT(ShareVC, BaseVC)

    void viewDidLoad() override;
    void getShareData();

    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<ZRView1> zrView;

private:
    void showShareData(const Fnd::Json& inviteInfo);
};
