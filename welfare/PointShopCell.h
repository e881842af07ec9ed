#pragma once

#include "platform/render/AttributedText.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

class PointModel;

namespace UI {
class ImageView;
class Label;
}

// One good of the points shop's grid: its picture on a grey square, its title and its price.
class PointShopCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(PointShopCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<PointModel>& pointModel() const { return m_pointModel; }
    void setPointModel(std::shared_ptr<PointModel> model);

    // "%d天PLUS会员" with the days of a membership good, else the voucher's name; converted.
    static std::string titleText(const PointModel& model);
    // "￥%d积分" with the price, its "￥" in the 10-point system font.
    static Gfx::AttributedText priceText(const PointModel& model);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> pointLab;

private:
    std::shared_ptr<PointModel> m_pointModel;
};
