#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class Label;
class ScrollView;
}

// The stable edition's sales page: banner, the buy button with the price, three selling points
// and the notice whose "联系客服" opens the customer-service hub. Every appearance asks for the
// offer ("ios_purchase_page"), whose rates are written into the shared rate texts; buy pushes
// the pay page. Presented (backFlag "1"), back dismisses it and asks again whether the user
// holds the edition.
class SteadySignSystemVC : public BaseVC {
public:
    UI_OBJECT(SteadySignSystemVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getIosPurchasePage();
    // The handler of an "ios_purchase_page" reply.
    void purchasePageReply(const Fnd::Json& reply);
    void buyBtnClick();
    void kefuClick();
    void back() override;

    const std::string& amountStr() const { return m_amount_str; }
    const std::vector<std::string>& paySort() const { return m_pay_sort; }
    const std::shared_ptr<UI::Button>& buyBtn() const { return m_buyBtn; }
    const std::shared_ptr<UI::Label>& tipTitleLab(int index) const { return m_tipTitleLab[index]; }
    const std::shared_ptr<UI::Label>& tipContentLab(int index) const { return m_tipContentLab[index]; }
    const std::shared_ptr<UI::Label>& noticeLab() const { return m_noticeLab; }

    // Where "联系客服" starts in the notice, in UTF-16 units.
    static constexpr int serviceWordsFrom = 117;

private:
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::string m_amount_str;
    std::vector<std::string> m_pay_sort;
    std::shared_ptr<UI::Button> m_buyBtn;
    std::shared_ptr<UI::Label> m_tipTitleLab[3];
    std::shared_ptr<UI::Label> m_tipContentLab[3];
    std::shared_ptr<UI::Label> m_noticeLab;
};
