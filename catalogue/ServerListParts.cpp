/*
 * Stateless helpers for the server lists: they build views or read a reply and store nothing, so
 * the no-network picture is found again by its tag instead of a kept pointer.
 */
#include "catalogue/ServerListParts.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

// A missing or non-text "state" counts as a failure, since its type is tested before it is read.
bool ServerListParts::replyOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

void ServerListParts::toastMessage(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

std::shared_ptr<UI::View> ServerListParts::emptyFooter()
{
    const double width = UI::Screen::main().width();
    // The picture keeps a 720 to 260 ratio: at a width of 360 it is 130 high, and the footer 180.
    auto footer = UI::View::make(Gfx::Rect { 0, 0, width, 260 * width / 720 + 50 });
    auto picture = UI::ImageView::make(Gfx::Rect { 0, 50, width, 260 * width / 720 });
    picture->setImage(UI::Image::named("qj_none1"));
    footer->addSubview(picture);
    return footer;
}

void ServerListParts::showNoNetwork(UI::View& parent, std::function<void()> tapped)
{
    // Keeps repeated failures from stacking pictures, of which removeNoNetwork() takes away one
    // per call.
    removeNoNetwork(parent);
    const double width = UI::Screen::main().width();
    auto picture = UI::ImageView::make(Gfx::Rect { 0, 150, width, 271 * width / 750 });
    picture->setImage(UI::Image::named("bt_none5.png"));
    picture->setUserInteractionEnabled(true);
    picture->setTag(noNetworkTag);
    picture->addGestureRecognizer(UI::TapGestureRecognizer::make([tapped = std::move(tapped)](UI::GestureRecognizer&) { tapped(); }));
    parent.addSubview(picture);
}

void ServerListParts::removeNoNetwork(UI::View& parent)
{
    // The lookup goes by tag alone, so no other view under `parent` may carry `noNetworkTag`.
    if (auto shown = parent.viewWithTag(noNetworkTag))
        shown->removeFromSuperview();
}

std::shared_ptr<UI::Label> ServerListParts::addLabel(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(color));
    parent.addSubview(label);
    return label;
}
