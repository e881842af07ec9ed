#pragma once

namespace UI {
class ViewController;
}

// The recharge pages' question to install the payment security plug-in ("提示", "请安装微信安全
// 支付控件并信任", "取消" / "确认"). Confirming adds a zero-size web view to the page's view; it
// loads nothing, as no accepted install link for the plug-in is known.
class SecurityControlQuestion {
public:
    SecurityControlQuestion() = delete;

    static void ask(UI::ViewController& page);
};
