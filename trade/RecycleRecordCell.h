#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/ui/IndexPath.h"

#include <functional>
#include <memory>

class RecycleModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// One recycling record: the time, the game, the sub-account, its recharge, the credit, and
// either "赎回" (while it may be bought back) or the delete cross. Each opens a confirmation
// that acts on the record it was opened for.
class RecycleRecordCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(RecycleRecordCell, BaseTableViewCell)

    static constexpr double rowHeight = 160;

    using RecordClick = std::function<void(const std::shared_ptr<RecycleModel>&, const UI::IndexPath&)>;

    void initSubview() override;
    void setRecycleModel(std::shared_ptr<RecycleModel> model);
    const std::shared_ptr<RecycleModel>& recycleModel() const { return m_recycleModel; }
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    const UI::IndexPath& indexPath() const { return m_indexPath; }

    // The buy-back and the delete confirmations.
    void getBack();
    void deleteRecord();

    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> accLab;
    std::shared_ptr<UI::Label> chargeLab;
    std::shared_ptr<UI::Label> priceLab;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Button> deleteBtn;
    std::shared_ptr<UI::Button> getBtn;
    RecordClick deleteClick;
    RecordClick getBackClick;

private:
    std::shared_ptr<RecycleModel> m_recycleModel;
    UI::IndexPath m_indexPath;
};
