#pragma once

#include "account/bind/BindMobVCDelegate.h"
#include "account/password/ModifyLoginPsdVCDelegate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
}

// "个人资料": the logged-in user's name, nickname and avatar (both editable), four safety rows
// that open the account screens, and the log-out.
class PersonInfoVC : public BaseVC,
                     public UI::TableViewDataSource,
                     public UI::TableViewDelegate,
                     public BindMobVCDelegate,
                     public ModifyLoginPsdVCDelegate {
public:
    UI_OBJECT(PersonInfoVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initSubview();

    // "get_userinfo": refreshes the current user, the rows, the nickname and the avatar.
    void getSafeInfo();
    // The nickname alert; "user_nick_apply" with the text as typed.
    void modifyName();
    // The avatar source sheet: camera or album.
    void chooseImage();
    // Shows the picked picture and uploads it ("user_icon_apply").
    void didPickImage(const std::shared_ptr<const Gfx::Image>& image);
    // The log-out confirmation.
    void exit();

    // A 48-high row of the profile block; `noArrow` leaves out the arrow.
    std::shared_ptr<UI::Button> createBtn(const Fnd::Str& title, bool noArrow);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 48; }
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t) override { return 0; }
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t) override { return 2.5; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    void bindSuccess() override;
    void modifyLoginPsdSuccess() override;
    void loginSuccess() override;
    void loginFail() override;

    Fnd::Json dict1;
    Fnd::Json dict2;
    Fnd::Json dict5;
    Fnd::Json dict6;
    Fnd::Json safeAry { Fnd::Json::array() };
    std::shared_ptr<UI::TableView> safeTable;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Button> exitBtn;
    int modifyPSD { 0 };

private:
    void fillSafeAry();
    void openSafetyRow(const Fnd::Json& row);
};
