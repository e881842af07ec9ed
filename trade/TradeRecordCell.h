#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GoodsModel;

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// One row of the trade records: the state line with up to two buttons at its right and a card
// with picture, game, title, recharge total and price. An order in transfer counts down on
// the shared ticker (Svc::CountDownManager); the row never starts or stops the ticker. The row
// sends no request: it reports through its three blocks.
class TradeRecordCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(TradeRecordCell, UI::TableViewCell)

    static constexpr double rowHeight = 153;
    // A refused listing shows its reason under the state line.
    static constexpr double failedRowHeight = 175;
    static double heightFor(const GoodsModel& goods);

    // Button tags.
    enum Tag : std::int64_t {
        DeleteTag = 101,
        UseTag = 102,
        ModifyInfoTag = 103,
        ModifyPriceTag = 104,
        OffShelfTag = 105,
        PayTag = 106,
        CancelTag = 107,
    };

    static std::shared_ptr<TradeRecordCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // Fills the row. `countDownEnd` is the ticker's elapsed seconds at which the record's
    // count-down is over (the elapsed seconds when its reply came, plus its `count_down`).
    void setGoodsModel(std::shared_ptr<GoodsModel> goods, std::int64_t countDownEnd);
    const std::shared_ptr<GoodsModel>& goodsModel() const { return m_goodsModel; }

    void btnClick(std::int64_t tag);
    // A tap on the state line: the reason page of a refused listing.
    void stateClick();
    // The tick: a row whose state line counts down shows the time left, or reports its end.
    void countDownNotification();
    // "（还剩05秒）", "（还剩02:05）", "（还剩60:00）".
    static Fnd::Str timeFormatted(std::int64_t seconds);
    // The underlined red "审核未通过".
    static Gfx::AttributedText getAttr();

    std::function<void(std::int64_t tag)> cellButtonClick;
    std::function<void()> cellCountDownToZero;
    std::function<void()> cellReasonClick;

    std::shared_ptr<UI::Label> stateLab;
    std::shared_ptr<UI::Label> reasonLab;
    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> totalLab;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::Button> deleteBtn;
    std::shared_ptr<UI::Button> useBtn;
    std::shared_ptr<UI::Button> modifyInfoBtn;
    std::shared_ptr<UI::Button> modifyPriceBtn;
    std::shared_ptr<UI::Button> offShelfBtn;
    std::shared_ptr<UI::Button> payBtn;
    std::shared_ptr<UI::Button> cancelBtn;

private:
    void initSubview();
    std::shared_ptr<UI::Button> createBtn(const Fnd::Str& title, std::int64_t tag, const Gfx::Rect& frame, bool blue);
    void fitStateLine();

    std::shared_ptr<GoodsModel> m_goodsModel;
    std::int64_t m_countDownEnd { 0 };
    // Whether the record's state line is a count-down (an order in transfer).
    bool m_countsDown { false };
    Gfx::Color m_stateColor;
};
