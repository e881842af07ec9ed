/*
 * Shows the policy as a column of labels built once in viewDidLoad from a fixed table. Each
 * label's fitted height decides where the next one starts, so the table's order is the order on
 * screen.
 */
#include "account/realname/AntiAddictionPolicyVC.h"

#include "account/realname/AccountNoteLabel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// A heading differs from body text only by its bold font; size, colour and spacing are the same.
struct PolicyParagraph {
    const char* text;
    bool heading;
};

const PolicyParagraph policyParagraphs[] = {
    { "为规范网络游戏服务，国家新闻出版署发布《关于防止未成年人沉迷网络游戏的通知》：", false },
    { "一、实行网络游戏用户账号实名注册制度", true },
    { "严格实名，所有网络游戏用户均须使用有效身份信息方可进行游戏账号注册。", false },
    { "二、严格控制未成年人使用网络游戏时段、时长", true },
    { "每日22时至次日8时，网络游戏企业不得以任何形式为未成年人提供游戏服务。法定节假日每日累计不得超过3小时，其他时间每日累计不得超过1.5小时。", false },
    { "三.规范向未成年人提供付费服务", true },
    { "网络游戏企业不得为未满8周岁的用户提供游戏付费服务；同一网络游戏企业所提供的游戏付费服务。", false },
    { "①8周岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民币。", false },
    { "②16周岁以上未满18周岁的用户，单次充值金额不得超过100元人民币，每月充值金额累计不得超过400元人民币。", false },
};

}

void AntiAddictionPolicyVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert("防沉迷政策"));
    view()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));

    auto& screen = UI::Screen::main();
    // Twice the left margin of fit(16), which leaves the same margin on the right.
    double width = screen.width() - screen.fit(32);
    double top = screen.statusBarHeight() + 44 + screen.fit(15);
    for (const auto& paragraph : policyParagraphs) {
        auto font = paragraph.heading ? Gfx::Font::boldSystem(screen.fit(12)) : Gfx::Font::system(screen.fit(12));
        auto label = AccountNoteLabel::make(paragraph.text, font, Gfx::Color::rgb(0x222222), screen.fit(16), top, width);
        view()->addSubview(label);
        // Uses the real bottom edge of the label just made: one ending at 120 puts the next at 120
        // plus fit(10).
        top = label->frame().maxY() + screen.fit(10);
    }
}
