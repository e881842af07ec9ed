#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class LevelView;

namespace UI {
class CollectionView;
class ImageView;
class Label;
class ScrollView;
}

// A user's community homepage: avatar, nickname with the PLUS mark and level, the games the
// user tracked (the last item sums them up) and the comments, answers and likes tiles. On the
// logged-in user's own page the tiles and games open the user's lists; on another user's page
// they toast the counts.
class UserHomepageVC : public BaseVC, public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    UI_OBJECT(UserHomepageVC, BaseVC)

    void setUser_id(std::int32_t value) { user_id = value; }

    void viewDidLoad() override;

    void getHomepageData();
    void setViewData(const Fnd::Json& data);
    void loginSuccess() override;
    void loginFail() override;
    void to_set();
    void to_help();
    void to_myComment();
    void to_myQuestion();
    void to_zan();

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // 0 until set: the logged-in user's page.
    std::int32_t user_id { 0 };
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> vipIcon;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::CollectionView> stepView;
    std::vector<std::shared_ptr<GameModel>> stepAry;
    std::shared_ptr<UI::Label> dpLab;
    std::shared_ptr<UI::Label> wdLab;
    std::shared_ptr<UI::Label> zanLab;
    std::int32_t dpNum { 0 };
    std::int32_t wdNum { 0 };
    std::int32_t zanNum { 0 };
    std::int32_t playNum { 0 };

private:
    void initSubview();
    bool isOwnPage() const;
    std::shared_ptr<UI::Label> createBtn(UI::View& block, double x, std::size_t title, std::size_t table, const char* image,
        void (UserHomepageVC::*action)());
    void push(const std::shared_ptr<UI::ViewController>& screen);
};
