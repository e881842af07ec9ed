#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MoveGameModel;
class TransferTitleBar;

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class View;
}

// What transfer points buy in one game ("transfer_gameinfo"): the game, the user's points
// (opening the points record) and one row per reward level. Only a level with `rewark_able`
// 1 opens the application form; any other says "暂未达到申请条件". Draws its own title bar.
class MoveGameDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(MoveGameDetailVC, BaseVC)

    void setGameid(Fnd::Str id) { gameid = std::move(id); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loginSuccess() override;

    void getMoveDetail();
    void setViewData(const std::string& points);
    void to_gameDetail();
    void to_pointDetail();
    // "我的转游点数：<points>" with its first 7 characters grey.
    static Gfx::AttributedText pointText(const std::string& points);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    Fnd::Str gameid;
    std::shared_ptr<UI::TableView> applyTable;
    std::vector<std::shared_ptr<MoveGameModel>> applyAry;
    std::shared_ptr<MoveGameModel> moveGameModel;

    std::shared_ptr<TransferTitleBar> navView;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> discounImg;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Button> detailBtn;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::ImageView> handImg;

private:
    void initSubview();
    void moveDetailAnswered(const Fnd::Json& reply);
};
