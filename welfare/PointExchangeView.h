#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PointModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The exchange sheet of the points shop: a white sheet sliding up over a dimmed screen with the
// good's picture, title and price, the badge "您的积分不足" when the balance is below the price,
// the good's details and "我再看看" / "确认兑换". Confirming sends the exchange each time (the
// server decides); success toasts, runs `pointExchangeSuccess` and slides the sheet out.
class PointExchangeView : public UI::View {
public:
    UI_OBJECT_IDENTITY(PointExchangeView, UI::View)

    static constexpr double slideDuration = 0.25;
    static constexpr double sheetHeight = 415;

    // initWithFrame:point: the balance as the shop last received it (may be nil).
    static std::shared_ptr<PointExchangeView> make(const Gfx::Rect& frame, Fnd::Str point);

    // Fills the sheet with the good, adds its detail lines and slides the sheet in.
    void setPointModel(std::shared_ptr<PointModel> model);
    const std::shared_ptr<PointModel>& pointModel() const { return m_pointModel; }
    const Fnd::Str& myPoint() const { return m_myPoint; }

    // Slides the sheet out, then removes the pop-up.
    void blackViewClick();
    // "确认兑换".
    void concainExchange();
    // The games vouchers do not serve, presented full screen.
    void to_unusedGames();
    // The detail lines of a wallet good; nothing calls it.
    void addPointTip();

    std::function<void()> pointExchangeSuccess;

    double bgViewH() const { return m_bgViewH; }
    const std::shared_ptr<UI::View>& bgView() const { return m_bgView; }
    const std::shared_ptr<UI::View>& blackView() const { return m_blackView; }
    const std::shared_ptr<UI::ImageView>& headImg() const { return m_headImg; }
    const std::shared_ptr<UI::Label>& titleLab() const { return m_titleLab; }
    const std::shared_ptr<UI::Label>& pointLab() const { return m_pointLab; }
    const std::shared_ptr<UI::Button>& taskBtn() const { return m_taskBtn; }
    const std::shared_ptr<UI::View>& btnView() const { return m_btnView; }
    // The detail lines, top to bottom.
    const std::vector<std::shared_ptr<UI::Label>>& tipLines() const { return m_tipLines; }

private:
    void initSubview();
    void addCouponTip();
    void addVipTip();
    // A detail line below the ones before, its first `caption` characters dark.
    std::shared_ptr<UI::Label> addTipLine(const std::string& text, std::uint64_t caption, double width);
    std::string gamesText(std::uint64_t* caption, bool* toExcluded) const;
    std::string stockText() const;
    void placeSheet(double buttonRowY);
    void slideIn();
    void exchangeAnswered(const Fnd::Json& reply);

    std::shared_ptr<PointModel> m_pointModel;
    Fnd::Str m_myPoint;
    double m_bgViewH { 320 };
    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::View> m_blackView;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Label> m_pointLab;
    std::shared_ptr<UI::Button> m_taskBtn;
    std::shared_ptr<UI::View> m_btnView;
    std::vector<std::shared_ptr<UI::Label>> m_tipLines;
};
