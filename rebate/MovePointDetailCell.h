#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class MoveGameModel;

namespace UI {
class ImageView;
class Label;
}

// A booking of the transfer points record in four columns: date over time, the change (red
// when negative, else blue, never with a plus sign), the balance after it and the game.
class MovePointDetailCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(MovePointDetailCell, UI::TableViewCell)

    static std::shared_ptr<MovePointDetailCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // "yyyy-MM-dd HH:mm:ss" of the time split at its space: (date, time).
    static std::pair<std::string, std::string> dateAndTime(std::int64_t seconds);

    const std::shared_ptr<MoveGameModel>& moveModel() const { return m_moveModel; }
    void setMoveModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<UI::Label> dateLabel;
    std::shared_ptr<UI::Label> timeLabel;
    std::shared_ptr<UI::Label> numLabel;
    std::shared_ptr<UI::Label> yeLabel;
    std::shared_ptr<UI::Label> wayLabel;
    std::shared_ptr<UI::ImageView> downImg;

private:
    std::shared_ptr<MoveGameModel> m_moveModel;
};
