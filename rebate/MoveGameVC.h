#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Geometry.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MoveGameModel;

namespace UI {
class CollectionView;
class CollectionViewFlowLayout;
class Label;
class View;
}

// The game transfer page "停运转游": the rules, the user's transfer points with the way to
// the points record, the strip of the user's applications and the two-column grid of the
// games on offer, all from "transfer_gamelist". Reloads on "applyMoveGameSuccess". The head
// block is the grid's section header; its height follows whether the reply has a list of
// applications (h + 245) or none (h + 140, strip collapsed).
class MoveGameVC : public BaseVC, public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    UI_OBJECT(MoveGameVC, BaseVC)

    static constexpr const char* gameCellIdentifier = "moveGameCollectViewCell";
    static constexpr const char* myGameCellIdentifier = "myGameCollectViewCell";
    static constexpr const char* headIdentifier = "hederview";
    static constexpr const char* successNotification = "applyMoveGameSuccess";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealloc() override;
    void loginSuccess() override;

    void getMoveGameList();
    void applyMoveGameSuccess();
    void to_pointDetail();
    void addHeadView();
    // The points line: "我的转游点数：<points>" with the points red from position 7.
    static Gfx::AttributedText pointText(const std::string& points);

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::shared_ptr<UI::CollectionReusableView> viewForSupplementaryElementOfKind(
        UI::CollectionView&, const std::string& kind, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::CollectionView> moveGameCollectView;
    std::shared_ptr<UI::CollectionViewFlowLayout> layout;
    std::shared_ptr<UI::CollectionView> myGameCollectView;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::View> myGameView;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<UI::View> whiteLine;
    std::vector<std::shared_ptr<MoveGameModel>> canMoveGameAry;
    std::vector<std::shared_ptr<MoveGameModel>> myMoveGameAry;
    Gfx::Size size; // the rules text, measured

private:
    void initSubview();
    void moveGameListAnswered(const Fnd::Json& reply);
    void endRefresh();
};
