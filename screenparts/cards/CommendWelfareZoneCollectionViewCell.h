#pragma once

#include "screenparts/cards/CommendGameRowCell.h"
#include "screenparts/cards/CommendWelfareZoneCollectionViewCellDelegate.h"

#include <memory>

// One game row of the grid module, 345 × 80 design points: icon, name and genre; for BT games
// (type 1) the flash badge, one outlined tag label (view tag 4000) and up to six tinted small
// labels; for other games a discount badge, the summary and up to three tag labels (4000 to
// 4002); a voucher mark and the download button. Set `delegate` before `setGameModel`.
class CommendWelfareZoneCollectionViewCell : public CommendGameRowCell {
public:
    UI_OBJECT(CommendWelfareZoneCollectionViewCell, CommendGameRowCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameModel(const std::shared_ptr<GameModel>& model);
    void toGameDetailVC() override;

    std::weak_ptr<CommendWelfareZoneCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> m_couponStateImg;

private:
    void initSubview();
    // The outlined tag label of the slot at x, y; returns its text width.
    double fillTagLabel(std::int64_t tag, const Fnd::Json& entry, double x, double y);
    void fillSmallLabels();
};
