#pragma once

#include "platform/foundation/Json.h"
#include "screenparts/lists/TaskPill.h"
#include "tasks/TaskPointsPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TaskModel;

namespace UI {
class Button;
class GradientLayer;
class Label;
class View;
}

// "每日签到": five day cards (the three days before today, today and tomorrow) with their
// points and state, the streak line and the rules; a tap on today's card signs in. Below, the
// rookie and daily task cards with their pills. The days are asked for when the page is built
// and after each sign-in; the task summaries on every appearance.
class ZRSignInTaskVC : public TaskPointsPage {
public:
    UI_OBJECT(ZRSignInTaskVC, TaskPointsPage)

    static constexpr std::int64_t firstDayTag = 101;
    static constexpr std::int64_t todayTag = 104;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void signReply(const Fnd::Json& reply) override;
    // Redraws the cards and the streak line from the sign-in reply's "data".
    void updateSignShow(const Fnd::Json& data);
    void to_signTask(const UI::Button& sender);
    void signToday();
    void updateUI() override;
    // The date n days before now on the device clock, "MM-dd".
    static std::string getDateStrig(std::int32_t n);

    const std::vector<std::shared_ptr<TaskModel>>& signAry() const { return m_signAry; }
    const std::shared_ptr<UI::Button>& dayCard(int index) const { return m_dayCards[static_cast<std::size_t>(index)].button; }
    const std::shared_ptr<UI::Label>& dateLabel(int index) const { return m_dayCards[static_cast<std::size_t>(index)].date; }
    const std::shared_ptr<UI::Label>& pointsLabel(int index) const { return m_dayCards[static_cast<std::size_t>(index)].points; }
    const std::shared_ptr<UI::Label>& stateLabel(int index) const { return m_dayCards[static_cast<std::size_t>(index)].state; }
    const std::shared_ptr<UI::GradientLayer>& todayGradient() const { return m_layer4; }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_tipLabel; }
    const std::shared_ptr<UI::Label>& rulesLabel() const { return m_rulesLabel; }
    const std::shared_ptr<UI::View>& dailyCard() const { return m_dailyCard; }
    const TaskPill& rookiePill() const { return m_rookiePill; }
    const TaskPill& dailyPill() const { return m_dailyPill; }

private:
    struct DayCard {
        std::shared_ptr<UI::Button> button;
        std::shared_ptr<UI::Label> date;
        std::shared_ptr<UI::Label> points;
        std::shared_ptr<UI::Label> state;
    };

    void initSubview();
    void addShopPill(double headerHeight);
    void addContentView1();
    void addDayCards();
    void addRules();
    // A task entry card below the sign-in card; its pill pushes the task page.
    std::shared_ptr<UI::View> addEntryCard(double y, const char* icon, std::size_t title, std::size_t description, TaskPill& pill,
        void (ZRSignInTaskVC::*open)());
    void styleDay(std::size_t index, std::uint32_t textColor, std::size_t stateText, std::uint32_t stateColor);
    void signedIn(const Fnd::Json& reply);

    std::vector<std::shared_ptr<TaskModel>> m_signAry;
    std::array<DayCard, 5> m_dayCards;
    std::shared_ptr<UI::GradientLayer> m_layer4;
    std::shared_ptr<UI::Label> m_tipLabel;
    std::shared_ptr<UI::Label> m_rulesLabel;
    std::shared_ptr<UI::View> m_rookieCard;
    std::shared_ptr<UI::View> m_dailyCard;
    TaskPill m_rookiePill;
    TaskPill m_dailyPill;
};
