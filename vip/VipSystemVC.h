#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class ScrollView;
class TableView;
}

// The membership centre: every appearance asks for "user_vip_center_v2" and refreshes the user.
// The first good reply builds the header card, the reward panel (daily and member-day claims),
// the term cards, the benefits, the rules and the fixed buy bar; every reply refills them by the
// member kind. "购买记录" lists the purchases in a pop-up.
class VipSystemVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(VipSystemVC, BaseVC)

    // 0 no member, 1 ordinary member, 2 PLUS member, by the dates against `now`.
    static int memberKind(const Fnd::Json& userVip, std::int64_t now);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void back() override;

    // The page.
    void userVipCenter();
    void centreReply(const Fnd::Json& reply);
    void initUI();
    void setData();

    // The reward panel.
    void addGetView();
    void ChangeGetTypeClick(int tag);
    void choseGetType(int tag);
    void updateGetView(int kind);
    void getVipPTB();
    void getVipActivityPtbValue();
    void activityValueReply(const Fnd::Json& reply);
    void getVipActivityPtbClick();
    void getVipActivityPtb();
    void to_goldCharge();

    // Terms, benefits, rules and the buy bar.
    void addView2();
    void addView1();
    void addView3();
    void choseVipType(int tag);
    void getBtnClick();
    void toVipPayVC();

    // The purchase records.
    void getUserVipPayRecord();
    void recordReply(const Fnd::Json& reply);
    void showRecordView();
    void closeRecordView();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Page state.
    std::vector<Fnd::Json> m_amount_arr;
    std::vector<std::string> m_pay_sort;
    Fnd::Json m_user_vip = Fnd::Json::object();
    std::string m_vip_count = "0";
    std::int32_t m_get_ptb_value = 0;
    std::vector<Fnd::Json> m_userPayRecord;
    std::int32_t m_choseVipState = 4;
    std::int32_t m_getChoseState = 1;
    std::string m_getChoseTypeStr = "3";
    float m_vipActivityPtb = 0;
    std::int32_t m_vip_day = 0;
    int m_kind = 0;

    std::shared_ptr<UI::ScrollView> m_scrollView;
    // Header card.
    std::shared_ptr<UI::View> m_view;
    std::shared_ptr<UI::GradientLayer> m_couponViewLayer;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::ImageView> m_vipStateImg;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_plusLab;
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::ImageView> m_vipIcon;
    // Reward panel.
    std::shared_ptr<UI::Button> m_getTypeBtn_1;
    std::shared_ptr<UI::Button> m_getTypeBtn_2;
    std::shared_ptr<UI::View> m_getView;
    std::shared_ptr<UI::Label> m_getTipLab;
    std::shared_ptr<UI::ImageView> m_getIcon_1;
    std::shared_ptr<UI::Label> m_getTipLab_1;
    std::shared_ptr<UI::ImageView> m_getStateImg_1;
    std::shared_ptr<UI::Button> m_getChoseBtn_1;
    std::shared_ptr<UI::View> m_lineView_1;
    std::shared_ptr<UI::ImageView> m_getIcon_2;
    std::shared_ptr<UI::Label> m_getTipLab_2;
    std::shared_ptr<UI::ImageView> m_getStateImg_2;
    std::shared_ptr<UI::Button> m_getChoseBtn_2;
    std::shared_ptr<UI::View> getBtnBg0;
    std::shared_ptr<UI::View> m_getBtnBg;
    std::shared_ptr<UI::GradientLayer> getBtnBgLayer;
    std::shared_ptr<UI::Button> m_getBtn;
    std::shared_ptr<UI::View> m_memberDayView;
    std::shared_ptr<UI::Label> m_memberDayLab_8;
    // Terms: cards 0 (wide, term 4), 1, 2, 3 (terms 1-3) with their day, price, saving and gift labels.
    std::shared_ptr<UI::View> m_view2;
    std::shared_ptr<UI::Button> m_btn2[4];
    std::shared_ptr<UI::Label> m_lab2[4][4];
    std::shared_ptr<UI::Label> m_vipCountLab;
    std::shared_ptr<UI::View> m_view1;
    std::shared_ptr<UI::View> m_view3;
    std::shared_ptr<UI::View> m_buyView;
    std::shared_ptr<UI::GradientLayer> m_buyViewLayer;
    std::shared_ptr<UI::Button> m_btn_buy;
    // Records.
    std::shared_ptr<UI::View> m_recordView;
    std::shared_ptr<UI::TableView> m_recordTableView;

private:
    // The login block of the page's requests: the login flow while the page lives.
    std::function<void(const Fnd::Json&)> loginBlock();
    // The card of a term (0 for term 4 and any other), the term of a card.
    static int cardOfTerm(int term);
    // The reward panel's look for the claim state; the sections restacked below the shown panel.
    void setClaimLook(bool claimed);
    void restack();
    // The term cards' texts and the member count; the borders with the chosen card marked.
    void fillCards();
    void markCards();
    // Pushes the purchase page for the term at `term`; a term the reply lacks opens nothing.
    void openPayPage(int term);
};
