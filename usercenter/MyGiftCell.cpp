/*
 * Shows one claimed gift per row and copies its code. The views are built once with fixed frames,
 * so setGiftModel() changes only the picture and texts and keeps the gift, from which copyCode()
 * later reads the code.
 */
#include "usercenter/MyGiftCell.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "kernel/models/GiftModel.h"
#include "platform/foundation/Text16.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MyGiftCell> MyGiftCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<MyGiftCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void MyGiftCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void MyGiftCell::initSubview()
{
    const double w = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { 10, 15, 60, 60 });
    headImg->layer().setCornerRadius(12);
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(headImg);

    // Makes one text line beside the icon. Lines at 15, 35 and 55, each 20 high, stack without
    // gaps over the icon's 60 points, and the width w - 160 ends them at w - 85, 5 points before
    // the button.
    auto line = [&](double y, double size, std::uint32_t colour) {
        auto label = UI::Label::make(Gfx::Rect { 75, y, w - 160, 20 });
        label->setFont(Gfx::Font::system(size));
        label->setTextColor(ToolClass::colorWithHex(colour));
        content.addSubview(label);
        return label;
    };
    nameLab = line(15, 15, 0x232323);
    nameLab->setText(Fnd::Str(""));
    desLab = line(35, 12, 0x999999);
    typeLab = line(55, 12, 0x999999);

    copyBtn = UI::Button::make(Gfx::Rect { w - 80, 15, 60, 60 });
    copyBtn->layer().setCornerRadius(30);
    copyBtn->setClipsToBounds(true);
    copyBtn->layer().setBorderWidth(1);
    copyBtn->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    copyBtn->setTitle(Fnd::Str(DetailTexts::home(153)));
    copyBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    copyBtn->titleLabel()->setFont(Gfx::Font::system(13));
    // The cell owns the button and the button owns this closure, so a strong pointer here would
    // keep the cell alive for good.
    std::weak_ptr<MyGiftCell> weak = sharedAs<MyGiftCell>();
    copyBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->copyCode();
        },
        UI::ControlEventTouchUpInside);
    content.addSubview(copyBtn);

    // Drawn by the cell on its last half point, 89.5 to 90, so it depends on rowHeight being 90.
    // MyGiftVC makes the table's own separators clear, which leaves this as the visible line.
    auto separator = UI::View::make(Gfx::Rect { 65, 89.5, w - 65, 0.5 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(separator);
}

// Fills the row from the gift. With null the texts stay as they were, but copyCode() no longer has
// anything to copy.
void MyGiftCell::setGiftModel(std::shared_ptr<GiftModel> gift)
{
    m_giftModel = std::move(gift);
    if (!m_giftModel)
        return;
    const GiftModel& model = *m_giftModel;
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(model.gamename.utf8() + model.cardname.utf8())));
    typeLab->setText(Fnd::Str(DetailTexts::userCenter(265) + ToolClass::getDateFromTimestamp(model.gettime, Fnd::Str("yyyy-MM-dd"))));
    // The code after the four-character prefix is red, whatever its length.
    const Fnd::Str code = model.card;
    // The range is counted in UTF-16 units, not UTF-8 bytes: "礼包码：" is 4 units but 12 bytes, so
    // the red starts at 4. For the code "AB12" it covers units 4 to 7. A prefix of another length
    // would need another start.
    desLab->setAttributedText(
        ToolClass::labelColor(Fnd::Str(DetailTexts::userCenter(437) + code.utf8()), ToolClass::colorWithHex(0xFF0000), Fnd::Text16::length(code.utf8()), 4));
}

// Takes the code from the model, not from desLab, whose text includes the prefix. Before the first
// fill there is no gift and the tap does nothing.
void MyGiftCell::copyCode()
{
    if (!m_giftModel)
        return;
    Svc::Pasteboard::general().setString(m_giftModel->card);
    ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(19)));
}
