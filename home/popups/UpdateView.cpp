/*
 * Builds the whole update prompt in code, from top to bottom, with the heights of the change notes
 * deciding where everything below them sits. make stores the force flag and then lays out the
 * view, so the choice of buttons is settled at that moment. Button taps come back through weak
 * references to updateNow, which runs the caller's callback, or to close, which takes the view off
 * its superview.
 */
#include "home/popups/UpdateView.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<UpdateView> UpdateView::make(const Gfx::Rect& frame, std::vector<std::string> strAry, std::int32_t isForce)
{
    auto view = makeView<UpdateView>(frame);
    // Must be set before initSubview, which reads it to choose between one button and two; a later
    // change to force leaves the buttons as they are.
    view->force = isForce;
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    view->initSubview(strAry);
    return view;
}

void UpdateView::initSubview(const std::vector<std::string>& strAry)
{
    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    double n = static_cast<double>(strAry.size());
    Gfx::Color blue = Gfx::Color::rgb(0x288DFF);
    Gfx::Color grey = Gfx::Color::rgb(0x757575);
    std::weak_ptr<UpdateView> weakSelf = sharedAs<UpdateView>();

    // Centres the box on an estimate of 20 points per entry plus 160, because the notes are not
    // measured yet. With H 800 and 4 entries the estimate is 240, so top is 280; the final height
    // changes at the end but top does not.
    double top = (H - (n * 20 + 160)) / 2;
    m_box = UI::View::make({ 20, top, W - 40, 0 });
    m_box->setBackgroundColor(Gfx::Color::whiteColor());
    m_box->setClipsToBounds(true);
    m_box->layer().setCornerRadius(5);
    addSubview(m_box);
    double boxWidth = W - 40;

    auto headline = UI::Label::make({ 0, 20, boxWidth, 20 });
    headline->setTextAlignment(Gfx::TextAlignment::Center);
    headline->setText(ZMChineseConvert::languageAutoConvert("有新版本更新啦！"));
    headline->setTextColor(blue);
    headline->setFont(Gfx::Font::system(20));
    m_box->addSubview(headline);

    auto blueRule = UI::View::make({ 10, headline->frame().maxY() + 5, boxWidth - 20, 2 });
    blueRule->setBackgroundColor(blue);
    m_box->addSubview(blueRule);

    double sum = 0;
    double y = blueRule->frame().maxY() + 20;
    for (size_t i = 2; i < strAry.size(); ++i) {
        // Measured at W - 60, which equals the paragraph's own width of boxWidth - 20; the two
        // must stay equal or wrapped text gets the wrong height.
        double h = ToolClass::getSpaceLabelHeight(Fnd::Json(strAry[i]), Gfx::Font::system(14), W - 60, 0, 0).height;
        auto paragraph = UI::Label::make({ 10, y, boxWidth - 20, h });
        paragraph->setNumberOfLines(0);
        paragraph->setTextColor(grey);
        paragraph->setFont(Gfx::Font::system(14));
        paragraph->setText(strAry[i]);
        m_box->addSubview(paragraph);
        y += h + 10;
        sum += h + 10;
    }

    auto greyRule = UI::View::make({ 10, blueRule->frame().maxY() + sum + 30, boxWidth - 10, 0.5 });
    greyRule->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    m_box->addSubview(greyRule);

    double infoTop = greyRule->frame().maxY() + 15;
    for (size_t i = 0; i < 2; ++i) {
        auto info = UI::Label::make({ 10, infoTop + 20 * static_cast<double>(i), boxWidth - 55, 20 });
        info->setTextColor(grey);
        info->setFont(Gfx::Font::system(14));
        // With fewer than two entries the line stays but is empty, so the positions below do not
        // depend on it.
        info->setText(i < strAry.size() ? Fnd::Str(strAry[i]) : Fnd::Str());
        m_box->addSubview(info);
    }

    double buttonTop = infoTop + 40 + 20;
    auto makeButton = [&](const Gfx::Rect& frame, const Fnd::Str& title, const Gfx::Color& color) {
        auto button = UI::Button::make(frame);
        button->layer().setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setTitle(title);
        button->setTitleColor(Gfx::Color::whiteColor());
        button->setBackgroundColor(color);
        m_box->addSubview(button);
        return button;
    };
    auto addUpdateAction = [weakSelf](const std::shared_ptr<UI::Button>& button) {
        button->setAdjustsImageWhenHighlighted(true);
        // The button belongs to this view, so a strong capture here would keep the view alive
        // through its own button.
        button->addAction([weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateNow();
        }, UI::ControlEventTouchUpInside);
    };
    if (force == 1) {
        addUpdateAction(makeButton({ 30, buttonTop, boxWidth - 60, 40 }, ZMChineseConvert::languageAutoConvert("立即更新"), blue));
    } else {
        // Margins of 30 on both sides and a gap of 20 take up the 80: a boxWidth of 335 gives
        // 127.5 each, and the second button runs from 177.5 to 305.
        double width = (boxWidth - 80) / 2;
        auto& texts = LanguageManage::shared().searchTextData;
        auto cancel = makeButton({ 30, buttonTop, width, 40 }, texts && texts->size() > 9 ? Fnd::Str((*texts)[9]) : Fnd::Str(), Gfx::Color::rgb(0xABABAB));
        cancel->addAction([weakSelf] {
            if (auto self = weakSelf.lock())
                self->close();
        }, UI::ControlEventTouchUpInside);
        addUpdateAction(makeButton({ cancel->frame().maxX() + 20, buttonTop, width, 40 }, ZMChineseConvert::languageAutoConvert("立即更新"), blue));
    }

    // The box was made with height 0 and clips its content, so nothing in it shows until this. The
    // buttons end at sum + 192.5, which leaves 17.5 points under them.
    Gfx::Rect frame = m_box->frame();
    m_box->setFrame({ frame.x(), frame.y(), frame.width(), sum + 210 });
}

void UpdateView::updateNow()
{
    // Looked up at tap time, so the callback may be set after make; when it is empty the tap does
    // nothing. The prompt stays up unless the callback removes it.
    if (updateRightNow)
        updateRightNow();
}

void UpdateView::close()
{
    removeFromSuperview();
}

std::shared_ptr<UI::Label> UpdateView::createNum(const Fnd::Str& text)
{
    auto label = UI::Label::make({ 0, 0, 20, 20 });
    label->layer().setCornerRadius(10);
    label->setClipsToBounds(true);
    label->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    label->setTextColor(Gfx::Color::whiteColor());
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setFont(Gfx::Font::system(13));
    label->setText(text);
    return label;
}
