#pragma once

#include "platform/foundation/Json.h"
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

// The returning-user gift pop-up: a card with the offer's headline, a row for the points
// ("积分×%@") and one per voucher name of a "userrecall_vip_mt" reply, and "立即领取", which
// claims them all ("userrecall_receive" with the record id). It closes by its close button, a
// tap outside the card or a granted claim, which also refreshes the user's figures. Counts once
// among the open pop-ups while it is in a view.
class UserGoHomeView : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(UserGoHomeView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    // The whole reply: builds the rows and the card.
    void setData(const Fnd::Json& reply);

    void getClick();
    void closeClick();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // The rows: {"typeStr", "titleStr", "contentStr"}.
    const Fnd::Json& rows() const { return m_dataArray; }
    const std::shared_ptr<UI::View>& card() const { return m_card; }
    const std::shared_ptr<UI::Label>& headline() const { return m_headline; }
    const std::shared_ptr<UI::TableView>& couponTableView() const { return m_couponTableView; }
    const std::shared_ptr<UI::Button>& receiveButton() const { return m_receiveButton; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void buildCard(const std::string& headline);

    Fnd::Json m_dataArray { Fnd::Json::array() };
    Fnd::Json m_mtRecordId { Fnd::Json::missing() };
    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::Label> m_headline;
    std::shared_ptr<UI::TableView> m_couponTableView;
    std::shared_ptr<UI::Button> m_receiveButton;
    std::shared_ptr<UI::Button> m_closeButton;
    bool m_counted { false };
};
