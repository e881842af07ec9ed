#pragma once

#include "api/transport/HTTP.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class NavView;
class TaskModel;
class TaskPointView;

namespace UI {
class Button;
class CollectionView;
class ImageView;
class Label;
class ScrollView;
class View;
}

// The older daily sign-in page: the points header, the streak and rules card with the sign-in
// button and its bubble, a strip of sign-in days five to a page with two arrows, and an
// illustration card the server may fill. Days, amounts and states all come from the server.
class SignTaskVC : public BaseVC, public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    UI_OBJECT(SignTaskVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getSignData();
    void setViewData(const Fnd::Json& data);
    void signToday();
    void refreshPoint();
    void to_left();
    void to_right();
    void adClick();
    void loginSuccess() override;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    // The days of the last good reply, in reply order.
    std::vector<std::shared_ptr<TaskModel>> signAry;
    bool is_signToday { false };
    // The calendar page the arrows count, 1 = the newest; 1 to 4.
    std::int32_t page { 1 };
    Fnd::Json adverDict;

    std::shared_ptr<TaskPointView> headView;
    std::shared_ptr<UI::Button> signBtn;
    std::shared_ptr<UI::CollectionView> signCollect;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<UI::Label> allDayLab;
    std::shared_ptr<UI::Label> torrAddPointLab;
    // The illustration card.
    std::shared_ptr<UI::View> adverView;
    std::shared_ptr<UI::ImageView> adverImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> mainTitleLab;

private:
    // Opens the login flow while the page lives.
    HTTP::Login loginBlock();
    // Runs `handler` with an "ok" reply while the page lives; toasts any other reply's "msg".
    HTTP::Success onOk(void (SignTaskVC::*handler)(const Fnd::Json& reply));
    void signDataArrived(const Fnd::Json& reply);
    void signedIn(const Fnd::Json& reply);
    void pointsArrived(const Fnd::Json& reply);
    void buildHeader();
    void buildCard();
    void scrollCalendarToPage(bool animated);
};
