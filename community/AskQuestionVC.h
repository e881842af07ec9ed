#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class QuestionModel;

namespace UI {
class FadingTitleView;
class ImageView;
class Label;
class RefreshFooter;
class View;
}

// A game's questions and answers: the header with the game and its counts, the questions
// twelve a page (pull-down for page 1, pull-up for the next), the title that follows the
// scroll, the my-Q&A and tip buttons and the floating ask bar.
class AskQuestionVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(AskQuestionVC, BaseVC)

    static constexpr std::int32_t pageSize = 12;

    void setGameid(const Fnd::Str& value) { gameid = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getQuestionList();
    void setViewData(const Fnd::Json& data);
    // Lines of a question at the list's text width (screen width - 71).
    std::int32_t getLine(const QuestionModel& model) const;
    void loginSuccess() override;
    void to_message();
    void to_wdTip();
    void askClick();

    // The count line's text: "共Q条提问，A个回答" with Q and A in 万 units, Q and A dark.
    static Gfx::AttributedText countText(std::int32_t questions, std::int32_t answers);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    // The pull-down and the pull-up.
    void refreshList();
    void loadMore();

    Fnd::Str gameid;
    std::int32_t page { 1 };
    std::shared_ptr<UI::View> footView1;
    std::shared_ptr<UI::FadingTitleView> titleView;
    std::shared_ptr<UI::Label> titleLab1;
    std::shared_ptr<UI::Label> titleLab2;
    std::shared_ptr<UI::Label> titleLab3;
    Fnd::Json gameData { Fnd::Json::object() };
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> desLab1;
    std::shared_ptr<UI::Label> desLab2;
    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::RefreshFooter> loadMoreFooter;

private:
    void initSubview();
    void addHeadView();
    void addDownView();
    void pageArrived(std::int32_t requested, const Fnd::Json& reply);
    std::shared_ptr<QuestionModel> questionAt(std::int64_t row);

    bool m_loading { false };
    std::uint64_t m_generation { 0 };
};
