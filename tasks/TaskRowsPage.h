#pragma once

#include "api/transport/HTTP.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "screenparts/lists/TaskPill.h"

#include <cstddef>
#include <memory>
#include <string>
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

// The rookie and daily task pages: a header picture over a grey scroll view and up to
// `maxRows()` task cards (picture, name, description, reward, status pill), each built once
// from the task at its position and kept. Later lists restyle only the pills: "领取" on the
// orange gradient, "已完成" on grey, "去完成" with a blue border. A card whose position the
// current list does not reach is hidden and its pill does nothing. A pill claims a finished
// task, says a claimed one is done, and hands any other to `doTask`.
class TaskRowsPage : public BaseVC {
public:
    UI_OBJECT_IDENTITY(TaskRowsPage, BaseVC)

    static constexpr int firstRowTag = 1001;
    static constexpr double cardHeight = 76;

    // Requests the list and lays out the rows from an "ok" reply.
    virtual void getList() { }
    void getTaskPrize(const std::shared_ptr<TaskModel>& task);
    void taskClick(const UI::Button& sender);
    // Builds the rows the list reaches, restyles their pills, hides the others.
    void addTaskView();

    const std::vector<std::shared_ptr<TaskModel>>& taskAry() const { return m_taskAry; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<UI::ImageView>& bgImg() const { return m_bgImg; }
    // Row `index` (from 0); null until built.
    std::shared_ptr<UI::View> contentView(std::size_t index) const;
    std::shared_ptr<UI::GradientLayer> pillLayer(std::size_t index) const;
    std::shared_ptr<UI::Label> pillLabel(std::size_t index) const;
    std::shared_ptr<UI::Button> pillButton(std::size_t index) const;

protected:
    // The title, the scroll view under the bar and the header picture.
    void buildPage(const std::string& title, const char* headerPicture);
    // Sends the list request of `facade`; its "ok" reply refills the list and lays out the rows.
    void requestList(void (*facade)(HTTP::Success, HTTP::Login, HTTP::Failure));

    virtual std::size_t maxRows() const { return 0; }
    // The name label's width and font size (design points) of row `index`.
    virtual double nameWidth(std::size_t index, const TaskModel& task) const;
    virtual double nameFontSize(std::size_t index) const;
    // Whether a list longer than `maxRows()` leaves the content height as it was (else it ends
    // at the last row shown).
    virtual bool keepsHeightPastMaxRows() const { return false; }
    // A tap on the pill of a task neither finished nor claimed.
    virtual void doTask(const TaskModel& task) { (void)task; }

private:
    struct Row {
        std::shared_ptr<UI::View> card;
        TaskPill pill;
    };
    void listReply(const Fnd::Json& reply);
    Row buildRow(std::size_t index, double y);
    const Row* row(std::size_t index) const { return index < m_rows.size() ? &m_rows[index] : nullptr; }

    std::vector<std::shared_ptr<TaskModel>> m_taskAry;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_bgImg;
    std::vector<Row> m_rows;
};
