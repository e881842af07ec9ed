#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string_view>

namespace UI {
class ImageView;
}

// The first screen of the account cancellation: the conditions an account must meet and the
// agreement tick; "下一步" leads to the password screen once the tick is set. Built when
// "get_userinfo" answers "ok" with a data dictionary. Opened by class name and pushed.
class CancelAccountVC : public BaseVC {
public:
    UI_OBJECT(CancelAccountVC, BaseVC)

    static constexpr const char* tickedImage = "cancellation_img01";
    static constexpr const char* untickedImage = "cancellation_img02";

    void viewDidLoad() override;

    void getUserInfo();
    void initSubview1();
    // Flips the agreement tick and its image.
    void setChoseState();
    void showAgreement();
    // Ticked: pushes the password screen; else a toast.
    void submit();
    // Pushes the minor-protection policy page (no control of this screen calls it).
    void antiAddictionPolicy();

    bool m_choseState { false };
    std::shared_ptr<UI::ImageView> m_choseStateImg;
};
