#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/pictures/QuillImagesViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AccountModel;
class GameModel;
class GoodsModel;
class QuillImagesView;
class TradeContainSellView;

namespace UI {
class ScrollView;
class TextField;
class View;
}

// "我要出售": a new listing of one of the user's sub-accounts (game and sub-account from the
// choosers, texts from the editor, three to nine screenshots, confirmed with the login
// password in TradeContainSellView, "trade_goods_add"), or ("modify") the edit of listing
// `gid` with game and sub-account fixed ("trade_goods_edit"; removed uploaded pictures go as
// d_pids "_12_57").
class TradeSellAccountVC : public BaseVC, public QuillImagesViewDelegate {
public:
    UI_OBJECT(TradeSellAccountVC, BaseVC)

    void setType(Fnd::Str type) { m_type = std::move(type); }
    const Fnd::Str& type() const { return m_type; }
    void setGid(std::int32_t gid) { m_gid = gid; }
    std::int32_t gid() const { return m_gid; }
    bool isEditMode() const { return m_type == "modify"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    void getGoodsInfo();
    void containSellAccount();
    bool textFieldShouldBeginEditing(UI::TextField& field);
    void textFieldDidChange(UI::TextField& field);
    void caculateMoney(double price);

    void QuillImagesViewClick() override;
    void QuillFinishChooseClick() override;
    void QuillDeleteImage(const std::shared_ptr<ImageModel>& model, std::int64_t tag) override;

    std::shared_ptr<UI::View> view8;
    double pickerItemH { 0 };
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<GoodsModel> goodsModel;
    std::shared_ptr<GameModel> chosedGameModel;
    std::shared_ptr<AccountModel> choseAccountModel;
    std::shared_ptr<UI::TextField> gameText;
    std::shared_ptr<UI::TextField> subAccountText;
    std::shared_ptr<UI::TextField> serverText;
    std::shared_ptr<UI::TextField> priceText;
    std::shared_ptr<UI::TextField> moneyText;
    std::shared_ptr<UI::TextField> titleText;
    std::shared_ptr<UI::TextField> desText;
    std::shared_ptr<UI::TextField> passwordText;
    std::shared_ptr<QuillImagesView> pickerView;
    // The uploaded pictures, shared with the grid (its selectedNetPhotos).
    std::shared_ptr<std::vector<Fnd::Json>> photoAry;
    std::shared_ptr<TradeContainSellView> sellView;
    const std::string& delImgPid() const { return m_delImgPid; }

private:
    void initSubview();
    void addDownView();
    std::shared_ptr<UI::View> createView(const Fnd::Str& title, int type, double y);
    std::shared_ptr<UI::TextField> addField(UI::View& row, const Gfx::Rect& frame, const char* placeholder, bool delegated);
    void addPickerView(std::size_t pictures, double contentExtra);
    void sellReply(const Fnd::Json& reply);
    std::int32_t vipLevel() const;

    Fnd::Str m_type;
    std::int32_t m_gid { 0 };
    std::string m_delImgPid;
};
