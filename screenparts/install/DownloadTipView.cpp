/*
 * Lays out a tip card whose height follows its text. make() turns swipe-back off and fills the
 * texts before it calls build(), which reads them once to measure and stack the labels, size the
 * card and put the close button at its foot. close() has to end the tip, since it turns swipe-back
 * on again.
 */
#include "screenparts/install/DownloadTipView.h"

#include "screenparts/tips/TipCard.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallPopUp.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<DownloadTipView> DownloadTipView::make(
    const Gfx::Rect& frame, std::vector<Fnd::Str> lines, const Fnd::Str& title, const std::string& imageName)
{
    auto view = makeView<DownloadTipView>(frame);
    TipCard::setSwipeBackOfCurrentScreen(false);
    view->strAry = std::move(lines);
    // titleStr keeps the title with two spaces in front, not the argument as it was passed.
    view->titleStr = Fnd::format("  %@", title);
    view->imageStr = imageName;
    view->build();
    return view;
}

void DownloadTipView::build()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double w = frame().width() - 40;
    InstallPopUp::dim(*this);
    alphaView = UI::View::make(bounds());
    addSubview(alphaView);

    // The height of 390 is provisional; the frame is set again once the lines are measured. That
    // later frame takes its width from the screen, while the content uses the view's width, so the
    // view should be as wide as the screen.
    backView = UI::View::make({ 20, (H - 390) / 2, w, 390 });
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    backView->layer().setCornerRadius(5);
    backView->setClipsToBounds(true);
    addSubview(backView);

    auto header = UI::View::make({ 0, 0, w, 40 });
    header->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    backView->addSubview(header);
    titleLab = UI::Label::make({ 0, 0, w, 40 });
    titleLab->setFont(Gfx::Font::system(16));
    // The picture on the baseline of a 20-point line.
    titleLab->setAttributedText(TipCard::pictureTitle(imageStr, { 0, 0, 20, 20 }, titleStr));
    titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    header->addSubview(titleLab);

    // The height without lines: 40 for the header, 40 left blank and 40 for the button.
    double height = 120;
    if (!strAry.empty()) {
        double y = 60;
        const Gfx::Font font = Gfx::Font::system(16);
        for (std::size_t i = 0; i < strAry.size(); ++i) {
            // Measured with the same font, width and spacing as the label below, or the text would
            // not fit its frame. Note that the two helpers get the spacing pair in opposite order.
            double h = ToolClass::getSpaceLabelHeight(Fnd::Json(strAry[i]), font, w - 25, 0, 2).height;
            auto label = UI::Label::make({ 20, y, w - 25, h });
            label->setTextColor(ToolClass::colorWithHex(i == 1 ? 0x999999 : 0x333333));
            label->setFont(font);
            label->setNumberOfLines(0);
            label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, font, strAry[i]));
            backView->addSubview(label);
            lineLabels.push_back(label);
            y += h + 5;
        }
        // For two lines of 20 and 40 points, y runs 60, 85, 130 and the card is 190 tall; the
        // button starts at 150, 25 points below the last label.
        height = y + 60;
    }
    backView->setFrame({ 20, (H - height) / 2, W - 40, height });

    btnView = UI::View::make({ 0, height - 40, w, 40 });
    backView->addSubview(btnView);
    std::weak_ptr<DownloadTipView> weak = sharedAs<DownloadTipView>();
    closeBtn = UI::Button::make({ 0, 0, w, 40 });
    closeBtn->setBackgroundColor(Gfx::Color::whiteColor());
    closeBtn->setTitle(Fnd::Str(InstallTexts::userCenter(130)));
    closeBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    closeBtn->titleLabel()->setFont(Gfx::Font::system(16));
    closeBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    btnView->addSubview(closeBtn);
    // Drawn last, because the white button fills btnView and would cover it.
    InstallPopUp::line(*btnView, { 0, 0, W, 0.5 });
}

void DownloadTipView::close()
{
    // Sets the swipe to on whatever it was before the tip appeared; no earlier state is kept.
    TipCard::setSwipeBackOfCurrentScreen(true);
    removeFromSuperview();
}
