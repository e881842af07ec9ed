/*
 * Draws one application as a table row and turns its numeric status into a word and colour. The
 * subviews are laid out once when the cell is made; after that setCellData refills them for
 * whichever record the row now stands for, so a reused cell needs no new views. The status goes
 * through stateOf, which needs no cell.
 */
#include "rebate/ApplyRecordCell.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"

// Any status without a case, 0 and -2 among them, falls to text 106 in grey, so a value the app
// does not know still gives a word.
ApplyRecordCell::State ApplyRecordCell::stateOf(std::int32_t status)
{
    switch (status) {
    case 1:
        return { DetailTexts::home(102), 0x999999 };
    case 2:
        return { DetailTexts::home(103), 0x3478F6 };
    case 10:
        return { DetailTexts::home(104), 0x999999 };
    case -1:
        return { DetailTexts::home(105), 0x999999 };
    default:
        return { DetailTexts::home(106), 0x999999 };
    }
}

std::shared_ptr<ApplyRecordCell> ApplyRecordCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ApplyRecordCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ApplyRecordCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    const double w = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { 15, 15, 70, 70 });
    headImg->layer().setCornerRadius(12);
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);

    auto label = [&](const Gfx::Rect& frame, double size, std::uint32_t colour) {
        auto made = UI::Label::make(frame);
        made->setFont(Gfx::Font::system(size));
        made->setTextColor(ToolClass::colorWithHex(colour));
        content.addSubview(made);
        return made;
    };
    // Each line hangs from the one above, so nameLab must be made first: the name spans 23 to 38,
    // the time 53 to 65 and the amount 71 to 83, all inside the 100 points.
    nameLab = label(Gfx::Rect { 94, 23, w - 150, 15 }, 16, 0x333333);
    timeLab = label(Gfx::Rect { 94, nameLab->frame().maxY() + 15, w - 150, 12 }, 12, 0x999999);
    numLab = label(Gfx::Rect { 94, timeLab->frame().maxY() + 6, w - 150, 12 }, 12, 0x999999);
    auto arrow = UI::ImageView::make(Gfx::Rect { w - 25, 41, 18, 18 });
    arrow->setImage(UI::Image::named("bt_right"));
    content.addSubview(arrow);
    stateLab = label(Gfx::Rect { w - 75, 40, 50, 20 }, 12, 0x999999);
    // The half-point line starts at 99.5 so that it ends exactly at rowHeight; a new row height
    // must move it too.
    auto line = UI::View::make(Gfx::Rect { 0, 99.5, w, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(line);
}

void ApplyRecordCell::setCellData(std::shared_ptr<ApplyModel> model)
{
    m_applyModel = std::move(model);
    // A null model replaces the stored one, but the labels and icon keep their last contents.
    if (!m_applyModel)
        return;
    const ApplyModel& record = *m_applyModel;
    headImg->setImageWithURL(record.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(DetailTexts::converted(record.gamename)));
    timeLab->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(100) + "：" + record.day_time.described()))));
    numLab->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(101) + "：" + record.usable_total.described()
        + DetailTexts::home(126) + "（" + record.xh_showname.described() + "）"))));
    const State state = stateOf(record.status);
    stateLab->setTextColor(ToolClass::colorWithHex(state.colour));
    stateLab->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(state.word))));
}
