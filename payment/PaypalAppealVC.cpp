/*
 * Collects a name, an e-mail address, photos and a confirmation, checks them and uploads them as a
 * PayPal appeal. viewDidLoad sets the starting state and then builds the form; the fields and the
 * photo picker lie in a scroll view, while the confirmation row and the submit button stay fixed
 * below. btnClick reads the values straight from the controls, reports the first one that fails,
 * and otherwise sends them. The reply is shown through the shared busy indicator or a message even
 * if the page is gone; only the step to the result page needs the page itself.
 */
#include "payment/PaypalAppealVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "payment/PaypalAppealSuccessVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/services/Camera.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

UI_REGISTER_CLASS(PaypalAppealVC)

namespace {

constexpr double appealErrorSeconds = 1.5;

// The busy indicator's error: the text for a moment, then gone.
void showAppealError(const Fnd::Str& text)
{
    ProgressHUD::shared().show(text);
    // The delay runs on the main run loop and captures nothing from the page, so the text also
    // disappears when the form has been closed meanwhile.
    Fnd::RunLoop::main().dispatchAfter(appealErrorSeconds, [] { ProgressHUD::shared().dismiss(); });
}

}

void PaypalAppealVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::recharge(47)));
    // The form starts confirmed. This has to agree with the tick image, which initSubview leaves
    // visible.
    m_isContentSuccess = true;
    m_isSuccess = false;
    // Has to exist before initSubview runs, because the photo picker is built with this shared
    // array.
    m_imageArray = std::make_shared<std::vector<Fnd::Json>>();
    initSubview();
}

void PaypalAppealVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void PaypalAppealVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    const double k = width / 375;
    const double top = screen.statusBarHeight() + 44;
    std::weak_ptr<PaypalAppealVC> weak = sharedAs<PaypalAppealVC>();

    // The lowest 90 points are kept out of the scrolling area for the controls fixed to the page.
    // The confirmation row starts at height - 100, so it reaches 10 points over the scroll view
    // and is added after it.
    m_scrollView = UI::ScrollView::make(Gfx::Rect { 0, top, width, height - top - 90 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);
    auto* scroll = m_scrollView.get();

    auto tip = DetailViews::label(scroll, { 15, 0, width - 30, 60 }, Fnd::Str(DetailTexts::recharge(48)), Gfx::Font::system(13 * k), 0x363840);
    tip->setNumberOfLines(0);
    auto heading = DetailViews::label(scroll, { 15, tip->frame().maxY(), width - 30, 30 }, Fnd::Str(DetailTexts::userCenter(48)),
        Gfx::Font::boldSystem(18 * k), 0x363840);

    // A label with a bordered box holding a field to its right.
    auto fieldRow = [&](double y, const Fnd::Str& title, const Fnd::Str& placeholder, std::shared_ptr<UI::TextField>& field) {
        // On a 375-point screen the label spans 15 to 115, the box takes 115 to 360, and the field
        // inside is 225 wide after a margin of 10 on each side. The label is returned because its
        // lower edge places the next row; the new field goes into the member passed by reference.
        auto label = DetailViews::label(scroll, { 15, y, 100 * k, 50 }, title, Gfx::Font::system(16 * k), 0x363840);
        const double left = label->frame().maxX();
        auto box = DetailViews::box(scroll, { left, y + 8, width - 15 - left, 34 }, 0xFFFFFF);
        DetailViews::border(*box, 0.5, 0x8A9099);
        field = UI::TextField::make(Gfx::Rect { 10, 0, box->frame().width() - 20, box->frame().height() });
        field->setPlaceholder(placeholder);
        field->setFont(Gfx::Font::system(14));
        field->setTextColor(Gfx::Color::rgb(0x333333));
        box->addSubview(field);
        return label;
    };
    auto nameLabel = fieldRow(heading->frame().maxY() + 10, Fnd::Str(DetailTexts::recharge(49)), Fnd::Str(DetailTexts::recharge(50)), m_nameText);
    auto emailLabel = fieldRow(nameLabel->frame().maxY(), Fnd::Str("Email"), Fnd::Str(DetailTexts::recharge(51)), m_emailText);

    auto documents = DetailViews::label(scroll, { 15, emailLabel->frame().maxY() + 20, width - 30, 30 },
        Fnd::Str(DetailTexts::recharge(52)), Gfx::Font::boldSystem(18 * k), 0x363840);
    auto note = DetailViews::label(scroll, { 15, documents->frame().maxY(), width - 30, 30 }, Fnd::Str(DetailTexts::recharge(53)),
        Gfx::Font::system(13 * k), 0x363840);

    m_pickerView = QuillImagesView::make({ 15, note->frame().maxY() + 10, width - 30, 200 }, 4, 10, m_imageArray);
    m_pickerView->setBackgroundColor(Gfx::Color::rgb(0xFFFF00));
    m_pickerView->navcDelegate = std::static_pointer_cast<QuillImagesViewDelegate>(sharedAs<PaypalAppealVC>());
    // The upper bound on photos lives here, in the picker; btnClick checks only that there is at
    // least one.
    m_pickerView->maxSelectedCount = 6;
    scroll->addSubview(m_pickerView);
    // The content height comes from the picker's frame, so it can be set only after every row
    // above has been placed.
    m_scrollView->setContentSize({ width, m_pickerView->frame().maxY() });

    m_selectButton = DetailViews::button(view().get(), { 0, height - 100, width, 40 }, {}, Gfx::Font::system(13 * k), 0x363840, [weak] {
        if (auto self = weak.lock())
            self->selectBtnClick();
    });
    // The empty circle of the unticked state, 14 points wide with a corner radius of 7. The tick
    // image made next is 16 points wide and starts one point further up and left, so it covers the
    // circle when visible.
    m_selectStateView = DetailViews::box(m_selectButton.get(), { 16, 13, 14, 14 }, 0xFFFFFF);
    m_selectStateView->setBackgroundColor(Gfx::Color::clear());
    DetailViews::border(*m_selectStateView, 0.5, 0x8A9099);
    m_selectStateView->layer().setCornerRadius(7);
    m_selectStateImageView = DetailViews::picture(m_selectButton.get(), { 15, 12, 16, 16 }, UI::Image::named("paypal_select_state"));
    const double textLeft = m_selectStateImageView->frame().maxX() + 5;
    DetailViews::label(m_selectButton.get(), { textLeft, 0, width - 15 - textLeft, 40 }, Fnd::Str(DetailTexts::recharge(54)),
        Gfx::Font::system(13 * k), 0x363840);

    m_submitButton = DetailViews::button(view().get(), { 15, height - 60, width - 30, 40 }, Fnd::Str(DetailTexts::recharge(55)),
        Gfx::Font::system(18 * k), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->btnClick();
        });
    m_submitButton->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_submitButton, 5);
}

void PaypalAppealVC::selectBtnClick()
{
    // The image's hidden flag is the current state, so its old value is the new one: a hidden tick
    // gives shown = true, which reveals the image, whitens the circle's border and sets the
    // confirmation. All three must change together.
    const bool shown = m_selectStateImageView->isHidden();
    m_selectStateImageView->setHidden(!shown);
    m_selectStateView->layer().setBorderColor(Gfx::Color::rgb(shown ? 0xFFFFFF : 0x8A9099));
    m_isContentSuccess = shown;
}

void PaypalAppealVC::QuillImagesViewClick()
{
    m_nameText->resignFirstResponder();
    m_emailText->resignFirstResponder();
}

void PaypalAppealVC::btnClick()
{
    m_nameText->resignFirstResponder();
    m_emailText->resignFirstResponder();
    const Fnd::Str name = m_nameText->text();
    const Fnd::Str email = m_emailText->text();
    const HTTP::Images photos(m_pickerView->selectedPhotos.begin(), m_pickerView->selectedPhotos.end());

    std::size_t failed = 0;
    if (!Fnd::isValidText(name))
        failed = 50;
    else if (!Fnd::isValidText(email))
        failed = 51;
    else if (email.utf8().find('.') == std::string::npos || email.utf8().find('@') == std::string::npos)
        failed = 56;
    else if (photos.empty())
        failed = 57;
    else if (!m_isContentSuccess)
        failed = 58;
    if (failed != 0) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::recharge(failed)));
        return;
    }

    ProgressHUD::shared().show(Fnd::Str(DetailTexts::userCenter(73)));
    std::weak_ptr<PaypalAppealVC> weak = sharedAs<PaypalAppealVC>();
    // The callbacks hold the form weakly or not at all, so an upload does not keep a closed page
    // alive.
    UserApi::paypalVerify(name, email, photos,
        [weak](const Fnd::Json& reply) {
            const Fnd::Json& state = reply["state"];
            // Anything but the text "ok", including a state that is absent or not text, counts as
            // a refusal and shows the server's msg.
            if (state.isText() && state.text() == "ok") {
                ProgressHUD::shared().dismiss();
                ToolClass::showMessage(Fnd::Str(DetailTexts::recharge(59)));
                if (auto self = weak.lock())
                    self->appealAccepted();
                return;
            }
            showAppealError(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        },
        [](const HTTPError&) { showAppealError(Fnd::Str(DetailTexts::recharge(60))); });
}

void PaypalAppealVC::appealAccepted()
{
    // Several submits may be answered for one form. The flag is set at the first accepted reply
    // and cleared only in viewDidLoad, so later replies do not push a second result page.
    if (m_isSuccess)
        return;
    m_isSuccess = true;
    // Also skips the push when the page now in front is already a result page.
    if (std::dynamic_pointer_cast<PaypalAppealSuccessVC>(ToolClass::getCurrentViewController()))
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(PaypalAppealSuccessVC::make(), true);
}

void PaypalAppealVC::to_help() { PaypalAppealSuccessVC::presentServiceHub(*this); }

void PaypalAppealVC::chooseImage()
{
    auto sheet = UI::AlertController::make(Fnd::Str(""), Fnd::Str(DetailTexts::userCenter(65)), UI::AlertControllerStyle::ActionSheet);
    // The pickers' answers are not used by this form.
    sheet->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::userCenter(66)), UI::AlertActionStyle::Destructive, [](UI::AlertAction&) {
        // Both callbacks close the camera screen, whichever of them is called.
        Svc::Camera::shared().present([](std::shared_ptr<const Gfx::Image>, const std::string&) { Svc::Camera::shared().dismiss(); },
            [] { Svc::Camera::shared().dismiss(); });
    }));
    sheet->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::userCenter(67)), UI::AlertActionStyle::Destructive, [](UI::AlertAction&) {
        Svc::PhotoPickerOptions options;
        options.maxImagesCount = 1;
        options.allowPickingVideo = false;
        Svc::PhotoPicker::shared().present(options, [](const Svc::PhotoPickResult&) { }, [] { });
    }));
    sheet->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::search(9)), UI::AlertActionStyle::Cancel));
    presentViewController(sheet, true);
}

std::shared_ptr<const Gfx::Image> PaypalAppealVC::thumbImageWithImage(const std::shared_ptr<const Gfx::Image>& image, Gfx::Size limitSize)
{
    if (!image)
        return image;
    const Gfx::Size size = image->size();
    // An image is never enlarged: one that fits in both directions is returned as the same object,
    // without a copy.
    if (size.width <= limitSize.width && size.height <= limitSize.height)
        return image;
    // Keeps the divisions below from a zero divisor. Written as !(x > 0), the test also catches
    // NaN, which a test for x <= 0 would let through.
    if (!(size.width > 0) || !(size.height > 0) || !(limitSize.width > 0) || !(limitSize.height > 0))
        return image;
    Gfx::Size target;
    // The side that exceeds its limit by the larger factor decides the scale. With a limit of 1000
    // x 1000, an image of 4000 x 3000 has ratio 1.33 against 1 and becomes 1000 x 750, while 3000
    // x 4000 takes the other branch and becomes 750 x 1000. The minimum of 1 matters for thin
    // images: 5000 x 2 into 100 x 100 would otherwise round to a height of 0.
    if (size.width / size.height > limitSize.width / limitSize.height)
        target = { limitSize.width, std::max(1.0, std::round(size.height * limitSize.width / size.width)) };
    else
        target = { std::max(1.0, std::round(size.width * limitSize.height / size.height)), limitSize.height };
    Gfx::Painter painter(target, 1);
    painter.drawImage(*image, { 0, 0, target.width, target.height });
    return Gfx::Image::make(painter.bitmap(), 1);
}
