#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeVCNewChannel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
}

class RechargeEjectViewDelegate;

// The multi-currency page's pay-channel sheet: the sub-channels of one family (point cards,
// credit cards, e-wallets, Razer Gold) as rows, the GASH rows only with `p99pay_show`; confirm
// opens the amount sheet inside this sheet with the chosen sub-code, and its order's pay
// address goes on to the delegate before the sheet closes.
class RechargeEjectView : public UI::View, public RechargeChoseAmountViewDelegate {
public:
    UI_OBJECT(RechargeEjectView, UI::View)

    // One row of a family. `subCode` nothing: the row clears the sub-code.
    struct Row {
        int tag;
        std::string icon;
        std::string label;
        std::optional<std::string> subCode;
        std::int32_t molpayType;
        bool gashOnly;
    };
    // The rows of a sheet type (none for types without rows), labels in the current language.
    static std::vector<Row> rowsOf(std::int32_t type);

    void initWithFrame(const Gfx::Rect& frame) override;
    void initSubview();
    void updateData(std::int32_t type);
    void selectBtnClick(const std::shared_ptr<UI::Button>& button);
    void bottomBtnClick();
    void blackViewClick();
    void toPaydoVC(const Fnd::Str& payURL) override;
    void paydo() { }

    std::weak_ptr<RechargeEjectViewDelegate> delegate;
    RechargeVCNewChannel::Lists lists;
    bool listsWithCurrencies { false };
    std::int32_t p99pay_show { 0 };
    std::int32_t molpayType { 0 };
    void setDelegate(std::weak_ptr<RechargeEjectViewDelegate> value) { delegate = std::move(value); }

    const Fnd::Str& paytypeCodeId() const { return paytype_code_id; }
    std::int32_t currentChoice() const { return m_currentChoseType; }
    const std::shared_ptr<UI::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UI::View>& tipView() const { return m_tipView; }
    const std::shared_ptr<UI::Label>& choseRechargeLabel() const { return m_choseRechargeLabel; }
    const std::vector<std::shared_ptr<UI::Button>>& rowButtons() const { return m_btnArray; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return bottomBtn; }

private:
    double panelHeight() const;
    void restyle();

    double m_fontSize1 { 15 };
    double m_fontSize2 { 12 };
    std::int32_t m_choseType { 0 };
    std::int32_t m_currentChoseType { 1 };
    Fnd::Str paytype_code_id;
    std::vector<Row> m_rows;
    std::vector<std::shared_ptr<UI::Button>> m_btnArray;
    std::vector<std::shared_ptr<UI::ImageView>> m_imgArray;
    std::vector<std::shared_ptr<UI::Label>> m_labelArray;
    std::vector<std::shared_ptr<UI::ImageView>> m_imgArray1;
    std::shared_ptr<UI::Label> m_titleLabel;
    std::shared_ptr<UI::View> m_tipView;
    std::shared_ptr<UI::Label> m_choseRechargeLabel;
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::Button> bottomBtn;
    std::shared_ptr<UI::View> blackView;
    std::shared_ptr<UI::View> bgView;
};
