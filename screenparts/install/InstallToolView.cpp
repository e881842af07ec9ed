/*
 * Builds the repair-tool pop-up around two paragraphs of unknown length and opens the profile
 * link. initWithFrame measures both texts first, because the card's frame and the position of what
 * follows them depend on the heights. Both buttons take the view off the screen, and
 * installToolNow() then opens the link that profileLink() builds at that moment.
 */
#include "screenparts/install/InstallToolView.h"

#include "api/request/ApiFunc.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallPopUp.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void InstallToolView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // a is the width of the card and b that of its text: on a screen 375 wide, 295 and 255, which
    // leaves margins of 40 and 20.
    const double a = W - 80;
    const double b = a - 40;
    InstallPopUp::dim(*this);

    const Gfx::Font font = Gfx::Font::system(13);
    const std::string first = InstallTexts::userCenter(430);
    const std::string second = InstallTexts::userCenter(431);
    // The font, width and spacing must match those of the labels below, or the card would be sized
    // for a different text.
    const double c = ToolClass::getSpaceLabelHeight(Fnd::Json(Fnd::Str(first)), font, b, 0.5, 1.5).height;
    const double m = ToolClass::getSpaceLabelHeight(Fnd::Json(Fnd::Str(second)), font, b, 0.5, 1.5).height;

    std::weak_ptr<InstallToolView> weak = sharedAs<InstallToolView>();
    // The container is 40 taller than the card, for the strip with the ×. With c = 40 and m = 60
    // on a screen 667 high it is 428 tall and starts at 119.5.
    auto card = InstallPopUp::closableCard(*this, { 40, (H - 328 - c - m) / 2, a, c + 328 + m }, c + 288 + m, [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    // This is the container and not the white card, so the zoom at the end takes the × along.
    backView = card->superview();

    auto picture = UI::ImageView::make({ (a - 93) / 2, 30, 93, 100 });
    picture->setImage(UI::Image::named("qoa_cen_tool"));
    card->addSubview(picture);
    auto title = InstallPopUp::label(*card, { 0, 130, a, 40 }, Gfx::Font::boldSystem(18), 0x232323, InstallTexts::userCenter(95));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    title->setAdjustsFontSizeToFitWidth(true);
    // With c = 40 and m = 60 the paragraphs span 180 to 220 and 238 to 298, the button 323 to 358,
    // and the card ends at 388.
    const Gfx::Rect paragraphs[] = { { 20, 180, b, c }, { 20, 198 + c, b, m } };
    const std::string* texts[] = { &first, &second };
    for (int i = 0; i < 2; ++i) {
        // Created empty, since the text is set below with its line spacing.
        auto paragraph = InstallPopUp::label(*card, paragraphs[i], font, 0x999999, "");
        paragraph->setNumberOfLines(0);
        paragraph->setAdjustsFontSizeToFitWidth(true);
        paragraph->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1.5, 0.5, font, Fnd::Str(*texts[i])));
    }

    m_installButton = InstallPopUp::button(*card, { (a - 150) / 2, 223 + c + m, 150, 35 }, InstallTexts::userCenter(432), 0x3478F6,
        [weak] {
            if (auto self = weak.lock())
                self->installToolNow();
        });
    m_installButton->titleLabel()->setFont(Gfx::Font::system(14));
    // Half the height of 35, which gives round ends.
    m_installButton->layer().setCornerRadius(17.5);
    m_installButton->setClipsToBounds(true);

    EditionParts::zoomIn(backView->layer());
}

std::string InstallToolView::profileLink()
{
    std::string server = Fnd::Config::shared().text("install.repairServer");
    // This edition gets a fixed file; the other link carries the channel id, so that the server
    // can tell the channels apart.
    if (ApiFunc::isAppTypeVip())
        return ApiFunc::urlManage(server + "/Wwap/Tpl/Public/mobileconfig/tool_zxb.mobileconfig");
    return ApiFunc::urlManage(server + Fnd::format("/index.php/index/createmoblieconfig?tgid=%@", Fnd::Str(ApiFunc::gettgid())));
}

void InstallToolView::installToolNow()
{
    // Removal may drop the last owner, so the view is held until the method returns.
    auto keepAlive = sharedView();
    removeFromSuperview();
    Fnd::Application::shared().openURL(profileLink());
}

void InstallToolView::close()
{
    removeFromSuperview();
}
