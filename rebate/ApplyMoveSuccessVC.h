#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"

#include <cstdint>
#include <memory>
#include <string>

class TransferTitleBar;

namespace UI {
class Button;
class Label;
class ScrollView;
class View;
}

// One submitted transfer application ("transfer_apply_info" by `index_id`): the reward code
// with "复制" (reward type 2) or the 48-hour notice, the data that was sent with the activity
// period ("（已结束）" in red once the current second is past "endtime", judged when the page
// is built), then the reward texts and notes. Draws its own title bar.
class ApplyMoveSuccessVC : public BaseVC {
public:
    UI_OBJECT(ApplyMoveSuccessVC, BaseVC)

    static constexpr const char* laterNotice = "满足奖励要求后，48小时内发放奖励，如有延迟，请联系客服。";

    void setIndex_id(Fnd::Str id) { index_id = std::move(id); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loginSuccess() override;

    void getApplyDetail();
    void initSubview(const Fnd::Json& data);
    void copyPrizeCode();
    void to_service();
    // A 60 × 20 grey pill.
    static std::shared_ptr<UI::Label> createLab(const Fnd::Str& text);
    // A value label ((W − 160) / 2) × 20.
    static std::shared_ptr<UI::Label> createLab1(const Fnd::Str& text);
    // "time_between", followed by "（已结束）" in red when `now` is past `endtime`.
    static Gfx::AttributedText periodText(const std::string& timeBetween, std::int64_t endtime, std::int64_t now);

    Fnd::Str index_id;
    Fnd::Str code;

    std::shared_ptr<TransferTitleBar> navView;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> headerView;
    std::shared_ptr<UI::Label> codeLab;
    std::shared_ptr<UI::Button> copyBtn;
    std::shared_ptr<UI::Label> periodLab; // null for reward type 2

private:
    void applyDetailAnswered(const Fnd::Json& reply);
};
