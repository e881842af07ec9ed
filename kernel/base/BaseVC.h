#pragma once

#include "kernel/base/ListRow.h"
#include "kernel/base/LoginVCDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {
class Button;
class ImageView;
class ScrollView;
class TableView;
class View;
}

// The base of the client's screens: white background, the navigation bar's hairline hidden,
// a back button that dismisses when the screen was presented in its own BaseNavVC
// (`backFlag` "1") and pops otherwise, and the lazily made table, list data, table header
// and empty-list view. It is the delegate of its navigation controller's swipe-back
// gesture and answers none of its questions.
class BaseVC : public UI::ViewController, public LoginVCDelegate, public UI::GestureRecognizerDelegate {
public:
    UI_OBJECT(BaseVC, UI::ViewController)

    BaseVC();
    ~BaseVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealloc() override;

    // "1": presented in its own BaseNavVC; anything else (nil too): pushed.
    Fnd::Str backFlag;

    // Made on first use; subclasses add it to their view themselves.
    const std::shared_ptr<UI::TableView>& tableView();
    // The screen's list data: a dictionary or a model per row.
    std::vector<ListRow>& dataAry() { return m_dataAry; }
    // A white view with a zero frame.
    const std::shared_ptr<UI::View>& tableHeader();
    // The empty-list view, holding noneImg.
    const std::shared_ptr<UI::View>& footView();
    void setFootView(std::shared_ptr<UI::View> view) { m_footView = std::move(view); }
    const std::shared_ptr<UI::ImageView>& noneImg() const { return m_noneImg; }
    void setNoneImg(std::shared_ptr<UI::ImageView> view) { m_noneImg = std::move(view); }
    const std::shared_ptr<UI::ImageView>& navigationLineImageView() const { return m_navigationLineImageView; }
    // The back button of a presented screen (backFlag "1").
    const std::shared_ptr<UI::Button>& leftBtn() const { return m_leftBtn; }
    void setLeftBtn(std::shared_ptr<UI::Button> button) { m_leftBtn = std::move(button); }

    // Closes the screen: dismisses it (animated) when backFlag is "1", else pops (animated).
    virtual void back();
    // Presents the login flow.
    void to_login();
    // For a list laid at the view's bounds under the opaque navigation bar: its content starts
    // below the bar (a top inset of S + 44), scrolled to that start.
    static void startBelowNavigationBar(UI::ScrollView& list);
    // Depth first: an image view at most 1 high, this view first; null when none.
    static std::shared_ptr<UI::ImageView> findHairlineImageViewUnder(const std::shared_ptr<UI::View>& view);

    // The recharge page and its subclasses answer true: when such a screen goes away the
    // recharge WebSocket of the root tab bar is closed.
    virtual bool isRechargePage() const { return false; }
    // How to_login opens the login flow; the router sets it (the login screens stand above).
    static void setLoginOpener(void (*opener)());

private:
    std::shared_ptr<UI::TableView> m_tableView;
    std::vector<ListRow> m_dataAry;
    std::shared_ptr<UI::View> m_tableHeader;
    std::shared_ptr<UI::View> m_footView;
    std::shared_ptr<UI::ImageView> m_noneImg;
    std::shared_ptr<UI::ImageView> m_navigationLineImageView;
    std::shared_ptr<UI::Button> m_leftBtn;
};
