/*
 * Declares a page that owns its table and is also that table's data source and delegate, with one
 * vector of goods behind both roles.
 */
#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class GoodsModel;

namespace UI {
class ImageView;
class Label;
class TableView;
class View;
}

// "精选热门": a banner over the server's recommended goods, loaded once; rows open the detail
// page.
class TradeHotVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeHotVC, BaseVC)

    void viewDidLoad() override;
    // Returns before the reply is in; the reply handler calls setGameArray on success and shows a
    // message on failure.
    void getGoodsList();
    // Builds the banner and the table.
    void setGameArray();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Null until the first good reply, as are desView and topImg.
    std::shared_ptr<UI::TableView> gameTable;
    // Row n of the table shows element n, so order here is order on screen.
    std::vector<std::shared_ptr<GoodsModel>> gameAry;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::View> desView;
    std::shared_ptr<UI::ImageView> topImg;
    Fnd::Str game_list_id;
};
