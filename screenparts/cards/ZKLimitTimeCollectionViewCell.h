#pragma once

#include "screenparts/cards/CommendGameRowCell.h"
#include "screenparts/cards/ZKLimitTimeCollectionViewCellDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

// The grid module's row for a game on a limited-time discount, 345 × 80 design points: the
// welfare-zone row with the count-down line "优惠截止：距结束剩%@" (its tail in red) in place of
// the summary, a large red discount text and up to three filled labels (view tags 1 to 3).
// The remaining time is worked out when the game is set; the cell has no timer.
class ZKLimitTimeCollectionViewCell : public CommendGameRowCell {
public:
    UI_OBJECT(ZKLimitTimeCollectionViewCell, CommendGameRowCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameModel(const std::shared_ptr<GameModel>& model);
    void toGameDetailVC() override;

    // The time left until endTime (Unix seconds): "%d天%d小时", "%d天", "%d小时" or "%d分钟";
    // "0" when the end time is below 1000 or not in the future.
    static std::string getTimeNum(std::int32_t endTime);

    std::weak_ptr<ZKLimitTimeCollectionViewCellDelegate> delegate;

private:
    void initSubview();
    void fillLabels(const Fnd::Json& labels);
};
