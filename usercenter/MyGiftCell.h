#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GiftModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The 90-point row of a claimed gift: icon, game and pack name, "礼包码：" with the code in red,
// the claim date and the round "复制" button, which copies the code alone.
class MyGiftCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(MyGiftCell, UI::TableViewCell)

    static constexpr double rowHeight = 90;

    static std::shared_ptr<MyGiftCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GiftModel>& giftModel() const { return m_giftModel; }
    void setGiftModel(std::shared_ptr<GiftModel> gift);
    void copyCode();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Button> copyBtn;

private:
    void initSubview();

    std::shared_ptr<GiftModel> m_giftModel;
};
