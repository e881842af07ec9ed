#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

class GoodsModel;

namespace UI {
class Button;
}

// "购买成功": how to reach the bought character, "下载游戏" (the game's detail page) and "返回"
// (back to the first screen of the stack).
class TradeBuyGoodsSuccessVC : public BaseVC {
public:
    UI_OBJECT(TradeBuyGoodsSuccessVC, BaseVC)

    void setGoodsModel(std::shared_ptr<GoodsModel> model) { goodsModel = std::move(model); }
    std::shared_ptr<GoodsModel> goodsModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_gameDetail();
    void backToHome();

    const std::shared_ptr<UI::Button>& backBtn() const { return m_backBtn; }

private:
    void initSubview();

    std::shared_ptr<UI::Button> m_downloadBtn;
    std::shared_ptr<UI::Button> m_backBtn;
};
