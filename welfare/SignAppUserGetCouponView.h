#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
class TableView;
class View;
}

// The coupon pop-up of the signed edition, full screen: "欢迎使用稳定版APP", the count of the
// vouchers granted and their amounts, read from the application delegate's vipPopCouponArr
// each time the list asks, and the close button. Counts once among the open pop-ups while it
// is in a view.
class SignAppUserGetCouponView : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(SignAppUserGetCouponView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    void closeClick();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::shared_ptr<UI::Label>& countLabel() const { return m_countLabel; }
    const std::shared_ptr<UI::TableView>& couponTableView() const { return m_couponTableView; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void initSubViews();

    std::shared_ptr<UI::View> m_newUserGiftView;
    std::shared_ptr<UI::Label> m_countLabel;
    std::shared_ptr<UI::TableView> m_couponTableView;
    std::shared_ptr<UI::Button> m_closeButton;
    bool m_counted { false };
};
