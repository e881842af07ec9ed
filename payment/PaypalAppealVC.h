#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/pictures/QuillImagesViewDelegate.h"
#include "platform/render/Geometry.h"

#include <memory>
#include <vector>

class QuillImagesView;

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class ImageView;
class ScrollView;
class TextField;
class View;
}

// The PayPal appeal ("PayPal风险申诉"): a name, an e-mail address, one to six photos of an
// identity document and a confirmation tick, sent as "paypal_verify" with the photos as a
// multipart upload. An accepted appeal opens the result page, once per form.
class PaypalAppealVC : public BaseVC, public QuillImagesViewDelegate {
public:
    UI_OBJECT(PaypalAppealVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The confirmation row.
    void selectBtnClick();
    // The submit button.
    void btnClick();
    void QuillImagesViewClick() override;

    // Operations no control of the form sends.
    void to_help();
    void chooseImage();
    // The image unchanged when it fits the limit, else scaled into it keeping its aspect ratio.
    static std::shared_ptr<const Gfx::Image> thumbImageWithImage(const std::shared_ptr<const Gfx::Image>& image, Gfx::Size limitSize);

    const std::shared_ptr<UI::TextField>& nameText() const { return m_nameText; }
    const std::shared_ptr<UI::TextField>& emailText() const { return m_emailText; }
    const std::shared_ptr<QuillImagesView>& pickerView() const { return m_pickerView; }
    const std::shared_ptr<UI::View>& selectStateView() const { return m_selectStateView; }
    const std::shared_ptr<UI::ImageView>& selectStateImageView() const { return m_selectStateImageView; }
    const std::shared_ptr<UI::Button>& selectButton() const { return m_selectButton; }
    const std::shared_ptr<UI::Button>& submitButton() const { return m_submitButton; }
    bool isContentSuccess() const { return m_isContentSuccess; }

    double m_fontSize1 { 0 };
    double m_fontSize2 { 0 };
    double btnWidth { 0 };
    double btnHeight { 0 };
    std::shared_ptr<UI::Button> addBtn;

private:
    void initSubview();
    void appealAccepted();

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::TextField> m_nameText;
    std::shared_ptr<UI::TextField> m_emailText;
    std::shared_ptr<std::vector<Fnd::Json>> m_imageArray;
    std::shared_ptr<QuillImagesView> m_pickerView;
    std::shared_ptr<UI::View> m_selectStateView;
    std::shared_ptr<UI::ImageView> m_selectStateImageView;
    std::shared_ptr<UI::Button> m_selectButton;
    std::shared_ptr<UI::Button> m_submitButton;
    bool m_isContentSuccess { true };
    bool m_isSuccess { false };
};
