#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "screenparts/lists/TaskPill.h"
#include "vip/ZRUserGetVipChoseTypeViewDelegate.h"

#include <memory>
#include <vector>

class TaskModel;

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class ScrollView;
class View;
}

// "我要成为Vip": the first two daily tasks as two cards with fixed texts. A card's pill claims a
// finished task's points, says a claimed one is done, or opens the recharge page (201) or the
// pay-type chooser (202), whose choice it ignores. The list is asked for at load and on every
// appearance.
class ZRUserGetVipVC : public BaseVC, public ZRUserGetVipChoseTypeViewDelegate {
public:
    UI_OBJECT(ZRUserGetVipVC, BaseVC)

    static constexpr int firstPillTag = 1001;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getDailyTask();
    void getTaskPrize(const std::shared_ptr<TaskModel>& task);
    void initSubview();
    void addBgImg();
    void addTaskView();
    void addContentView1();
    void addContentView2();
    void taskClick(const UI::Button& sender);
    void chosePayType(const Fnd::Str& payType, const Fnd::Str& codeId) override;
    // Pops, whatever the back flag.
    void back() override;

    const std::vector<std::shared_ptr<TaskModel>>& taskAry() const { return m_taskAry; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<UI::View>& contentView(int index) const { return index == 0 ? m_contentView1 : m_contentView2; }
    const std::shared_ptr<UI::Label>& pillLabel(int index) const { return m_pills[index == 0 ? 0 : 1].label; }
    const std::shared_ptr<UI::Button>& pillButton(int index) const { return m_pills[index == 0 ? 0 : 1].button; }

private:
    // Builds card `index` once: icon, title, mark, subtitle and pill.
    std::shared_ptr<UI::View> addCard(int index, double y, const char* title, double titleWidth, const char* subtitle);
    void stylePill(int index);
    void listReply(const Fnd::Json& reply);

    std::vector<std::shared_ptr<TaskModel>> m_taskAry;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::View> m_contentView1;
    std::shared_ptr<UI::View> m_contentView2;
    TaskPill m_pills[2];
};
