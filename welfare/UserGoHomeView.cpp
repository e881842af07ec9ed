/*
 * Builds a gift pop-up with three text lines and a claim button, then fills it from a server
 * reply. setData keeps that reply because receive needs the record id in it later. A successful
 * claim closes the view by itself; otherwise it stays open, so the user can press again.
 */
#include "welfare/UserGoHomeView.h"

#include "api/facades/TaskApi.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "welfare/RecallPopParts.h"

void UserGoHomeView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    double boxWidth = 290;
    auto box = RecallPopParts::addBox(*this, boxWidth, 280, 150, Gfx::Color::whiteColor());
    RecallPopParts::addTitle(*box, { 0, 18, boxWidth, 28 }, ZMChineseConvert::languageAutoConvert("欢迎回来"), 20,
        Gfx::Color::rgb(0x222222));
    // Gives the three lines a common look; only position, font size and colour vary. Each label is
    // added to the box here and returned so that setData can fill it later.
    auto line = [&](double y, double size, uint32_t color) {
        auto label = UI::Label::make({ 20, y, boxWidth - 40, 24 });
        label->setFont(Gfx::Font::system(size));
        label->setTextColor(Gfx::Color::rgb(color));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setNumberOfLines(0);
        box->addSubview(label);
        return label;
    };
    m_points = line(64, 18, 0xFF5543);
    m_coupons = line(96, 14, 0x288DFF);
    m_content = line(128, 13, 0x666666);
    m_content->setFrame({ 20, 128, boxWidth - 40, 60 });

    std::weak_ptr<UserGoHomeView> weakSelf = sharedAs<UserGoHomeView>();
    m_receiveButton = RecallPopParts::addActionButton(*box, { 45, 210, boxWidth - 90, 40 },
        ZMChineseConvert::languageAutoConvert("立即领取"), Gfx::Color::rgb(0x288DFF), weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->receive();
        });
    RecallPopParts::addCloseButton(*this, *box, weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    });
}

void UserGoHomeView::setData(const Fnd::Json& reply)
{
    m_reply = reply;
    const Fnd::Json& data = reply["data"];
    // The key is spelled this way in the reply and has to stay so to find the points.
    m_points->setText(ZMChineseConvert::languageAutoConvert("回归积分 +" + ToolClass::dataChangeString(data["intergral"])));
    m_coupons->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(data["coupon_names"])));
    m_content->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(data["content"])));
}

void UserGoHomeView::receive()
{
    // The view can be closed while the claim is under way. The weak pointer lets the reply find it
    // gone and return without a message.
    std::weak_ptr<UserGoHomeView> weakSelf = sharedAs<UserGoHomeView>();
    TaskApi::getUserRecallResource(Fnd::Str(ToolClass::dataChangeString(m_reply["data"]["mt_record_id"])),
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) == "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("领取成功"));
                self->close();
            } else {
                // The view is left attached here, with its reply intact, so another press sends
                // the same record id.
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"])));
            }
        },
        [](const HTTPError&) { });
}

void UserGoHomeView::close()
{
    removeFromSuperview();
}
