#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UI {
class Button;
class ImageView;
class TableView;
class View;
}

// The guide list "福利攻略": three recommendation pictures that jump through the router over
// article cards, eight a page. A pull-down asks for page 1 again and drops the replies before
// it; a pull-up asks for the next page while no page request is in flight; a failed page
// leaves `m_page` where it was, so the next pull-up asks for it again. Rows open the article.
class GameStrategyVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameStrategyVC, BaseVC)

    void viewDidLoad() override;

    void getStrategyNewsList();
    // A tap on recommendation picture 9001, 9002 or 9003.
    void clickBtn(UI::Button& button);
    void refreshFirstPage();
    void loadNextPage();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> m_gameTable;
    std::shared_ptr<UI::View> m_headView;
    std::int32_t m_page { 1 };
    std::int32_t m_pageCount { 8 };
    std::shared_ptr<UI::ImageView> img01;
    std::shared_ptr<UI::ImageView> img02;
    std::shared_ptr<UI::ImageView> img03;
    std::shared_ptr<UI::Button> m_btn01;
    std::shared_ptr<UI::Button> m_btn02;
    std::shared_ptr<UI::Button> m_btn03;
    Fnd::Json m_recommend_arr { Fnd::Json::array() };
    Fnd::Json m_list_arr { Fnd::Json::array() };

private:
    void initSubview();
    void handleReply(const Fnd::Json& reply, std::int32_t requestedPage, std::uint64_t generation);
    void handleFailure(std::int32_t requestedPage, std::uint64_t generation);

    bool m_loading { false };
    std::uint64_t m_generation { 0 };
};
