#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class RecycleModel;

namespace UI {
class Button;
class Label;
class ScrollView;
}

// "小号回收": the recycling rules, the user's recyclable sub-accounts grouped by game (each
// group a blue header bar over white rows, rounded at both ends), a drop list that narrows them
// to one game, and the pop-up that recycles one for wallet credit with an SMS code. "回收记录"
// opens the records.
class RecycleVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(RecycleVC, BaseVC)

    void viewDidLoad() override;

    // Asks for the recyclable sub-accounts of `chosedGameid` and rebuilds the page.
    void getRecycleList();
    // Opens the game drop list ("无可回收小号" when there is no game).
    void pickGame();
    void addPickView();
    // The game of the drop-list button tagged 10000 + index becomes the filter.
    void btnClick(std::int64_t tag);
    void removeMask();
    void to_record();
    // Sends the recycling of a sub-account with its SMS code.
    void recycle(const Fnd::Str& xhUsername, const Fnd::Str& code);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::View> viewForHeaderInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::View> viewForFooterInSection(UI::TableView&, std::int64_t section) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::Label> gameLab;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::ScrollView> mainScroll;
    // The game groups: gamename, gameicon, recycle_ratio and xh_list.
    std::vector<Fnd::Json> accAry;
    // The game filter; "" for all games.
    Fnd::Str chosedGameid;
    std::shared_ptr<UI::Button> pickBtn;

private:
    void initSubview();
    void applyList(const Fnd::Json& reply);
    // The sub-account of a row; null past the lists.
    std::shared_ptr<RecycleModel> modelAt(const UI::IndexPath& indexPath) const;
    const Fnd::Json* groupAt(std::int64_t section) const;
};
