#pragma once

#include "kernel/base/BaseVC.h"
#include "gamedetail/gifts/GetSuccessViewDelegate.h"
#include "platform/ui/ScrollView.h"

#include <string>
#include <vector>

#include <memory>

class GiftModel;
class NavView;

namespace UI {
class Button;
class Label;
}

// One gift pack on a screen of its own: name and stock over a header picture, the claim
// requirements (recharge gifts), contents, usage and validity, and a claim button fixed at
// the bottom. Built once from the record; the claim ("getcard") goes to the server.
class GiftDetailVC : public BaseVC, public UI::ScrollViewDelegate, public GetSuccessViewDelegate {
public:
    UI_OBJECT(GiftDetailVC, BaseVC)

    void setGiftModel(const std::shared_ptr<GiftModel>& gift) { giftModel = gift; }
    std::shared_ptr<GiftModel> giftModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The claim button's action.
    void getGift();
    void getSuccessView_to_mygift() override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<NavView>& navView() const { return m_navView; }
    const std::shared_ptr<UI::Button>& claimBtn() const { return m_claimBtn; }

    // The three requirement lines of a recharge gift.
    static std::vector<std::string> requirementLines(const GiftModel& gift);

private:
    void initBarManager();
    void initSubview();
    // One section under `top`: marker, heading and body; returns its height.
    double addSection(double top, const Fnd::Str& heading, const std::vector<std::string>& lines, bool lineBelow,
        std::shared_ptr<UI::Label>* headingLabel = nullptr);

    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<NavView> m_navView;
    std::shared_ptr<UI::Button> m_claimBtn;
};
