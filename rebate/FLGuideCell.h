#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class MsgModel;

namespace UI {
class ImageView;
class IndexPath;
class Label;
class View;
}

// One question of the rebate FAQ list: a numbered orange badge, the question, the hot mark
// (row 2 only), and below the 50-high question the answer in a grey box while the entry is
// open (its `isExpand` 1). `contentView` here is that box, beside the cell's own content view.
class FLGuideCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(FLGuideCell, UI::TableViewCell)

    static std::shared_ptr<FLGuideCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // The answer's height: 13 pt in the screen width − 40, kerning 0.5.
    static double answerHeight(const MsgModel& entry);

    void setCellData(const MsgModel& entry, const UI::IndexPath& indexPath);
    void setMsgModel(const std::shared_ptr<MsgModel>& entry);
    const std::shared_ptr<MsgModel>& msgModel() const { return m_msgModel; }
    void layoutSubviews() override;
    static std::shared_ptr<UI::Label> createNum(const Fnd::Str& text);

    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::Label> titleLabel;
    std::shared_ptr<UI::ImageView> hotImg;
    std::shared_ptr<UI::View> contentView;
    std::shared_ptr<UI::View> contentView1;
    std::shared_ptr<UI::Label> contentLab;

private:
    std::shared_ptr<MsgModel> m_msgModel;
};
