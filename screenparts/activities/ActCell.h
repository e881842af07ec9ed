#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

class ActModel;

namespace UI {
class ImageView;
class IndexPath;
class Label;
class TableView;
}

// One activity of the activity list: its picture, its name, its label pill ("攻略" for a guide),
// the new mark and the publish day. 100 high.
class ActCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ActCell, UI::TableViewCell)

    static constexpr double rowHeight = 100;

    static std::shared_ptr<ActCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    // A row of `list` (reused when the table has one): the entry at the index path, if any.
    static std::shared_ptr<ActCell> cellFor(UI::TableView& table, const std::vector<std::shared_ptr<ActModel>>& list, const UI::IndexPath& indexPath);
    // The entry of `list` at the index path; null outside it.
    static std::shared_ptr<ActModel> entryAt(const std::vector<std::shared_ptr<ActModel>>& list, const UI::IndexPath& indexPath);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;
    void setActModel(const ActModel& act);

    std::shared_ptr<UI::ImageView> picView;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> pillLab;
    std::shared_ptr<UI::Label> newLab;
    std::shared_ptr<UI::Label> timeLab;
};
