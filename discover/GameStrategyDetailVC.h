#pragma once

#include "kernel/base/BaseVC.h"
#include "discover/GameStrategyContent.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace UI {
class Button;
class Label;
class TableView;
class View;
}

// One guide article ("攻略详情"): headline, editor, date and views, the gift code with its copy
// button, the body as text and picture items (see GameStrategyContent) and, when the article
// names a game, a bar fixed to the bottom that opens the game's detail page. The request
// goes out when the id is set; the page is built once the reply is "ok".
class GameStrategyDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameStrategyDetailVC, BaseVC)

    void viewDidLoad() override;

    // Stores the id, empties the body and asks for the article at once.
    void setNewsId(Fnd::Str newsId);
    const Fnd::Str& newsId() const { return m_newsId; }
    void getStrategyInfo();
    // The view of one body item, at y 0.
    std::shared_ptr<UI::View> createContnt(const GameStrategyContent::Item& item);
    void initSubview();
    // Puts the raw code on the pasteboard.
    void clickCode();
    void toGameDetailVC();
    // Whether the article's game counts as present: its "%@" text is a valid text longer than
    // 5 characters.
    bool hasGameInfo() const;

    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 2; }
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 0; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t) override { return 0.0; }

    std::shared_ptr<UI::TableView> m_gameTable;
    std::shared_ptr<UI::View> m_headView;
    std::vector<GameStrategyContent::Item> m_contentArray;
    // The view of each body item, in order.
    std::vector<std::shared_ptr<UI::View>> m_contentViews;
    Fnd::Str m_titleStr;
    Fnd::Str m_editorNameStr;
    Fnd::Str m_editorTimeStr;
    Fnd::Str m_seeNumberStr;
    Fnd::Str m_extend_1;
    Fnd::Json m_gameInfoData { Fnd::Json::missing() };
    std::shared_ptr<UI::Label> m_codeLab;
    std::shared_ptr<UI::Button> m_copyBtn;
    std::shared_ptr<UI::View> m_gameBar;
    std::shared_ptr<UI::Button> m_installBtn;

private:
    void handleReply(const Fnd::Json& reply);
    double addCodeBlock(double y);
    void addGameBar(double y);

    Fnd::Str m_newsId;
};
