/*
 * Fills a game row whose lower line tells how long a discount still runs. initWithFrame builds the
 * views once, on top of those the base class supplies. setGameModel then works out the remaining
 * time, colours the end of the line and chooses between two layouts by game_type. The layout for
 * type 1 stops early, while the other goes on to the discount text, the genre or size text and the
 * filled labels. A tap hands the stored game to the delegate.
 */
#include "screenparts/cards/ZKLimitTimeCollectionViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/LimitTimeText.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"


UI_REGISTER_CLASS(ZKLimitTimeCollectionViewCell)

void ZKLimitTimeCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    CommendGameRowCell::initWithFrame(frame);
    initSubview();
}

void ZKLimitTimeCollectionViewCell::initSubview()
{
    // Has to come first, as the positions below are read from nameLab and headImg.
    addRowHead();
    double s = UI::Screen::main().width();
    auto* content = contentView().get();

    disBgView = UI::View::make({ s - fit(102), fit(16), fit(58), fit(16) });
    disBgView->setBackgroundColor(Gfx::Color::clear());
    disBgView->setHidden(true);
    disLab = UI::Label::make({ 0, 0, fit(58), fit(16) });
    disLab->setFont(Gfx::Font::boldSystem(fit(16)));
    disLab->setTextColor(Gfx::Color::rgb(0xFC1E3E));
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disBgView->addSubview(disLab);
    content->addSubview(disBgView);

    double nameX = nameLab->frame().minX();
    infoLab = UI::Label::make({ nameX, headImg->frame().maxY() - fit(20), s - 39 - nameX, fit(16) });
    infoLab->setFont(Gfx::Font::system(fit(12)));
    infoLab->setTextColor(Gfx::Color::rgb(0x222222));
    infoLab->setTextAlignment(Gfx::TextAlignment::Left);
    infoLab->setText("");
    content->addSubview(infoLab);

    addRowButtons(45);
}

void ZKLimitTimeCollectionViewCell::toGameDetailVC()
{
    if (auto listener = delegate.lock())
        listener->game_toGameDetailVC(m_gameModel);
}

std::string ZKLimitTimeCollectionViewCell::getTimeNum(std::int32_t endTime)
{
    // Zero, negative and very small values count as no end time. setGameModel compares the result
    // with "0" to tell that the offer is over, so this exact text matters.
    if (endTime < 1000)
        return "0";
    std::int64_t now = ToolClass::getCurrentTime();
    if (now >= endTime)
        return "0";
    return LimitTimeText::remaining(endTime - now, true);
}

void ZKLimitTimeCollectionViewCell::setGameModel(const std::shared_ptr<GameModel>& model)
{
    // A null model leaves the row and its stored game as they were.
    if (!model)
        return;
    m_gameModel = model;
    std::string left = getTimeNum(Fnd::Json(model->flash_discount_endtime).intValue());
    bool ended = left == "0";
    std::string line = ZMChineseConvert::languageAutoConvert(
        ended ? Fnd::Str("优惠截止：已结束") : Fnd::Str(Fnd::format("优惠截止：距结束剩%@", left)));
    // Start of the red part, in characters: "优惠截止：" has 5 and "优惠截止：距结束剩" has 9. The ended line is
    // 8 long, so 8 - 5 = 3 characters, "已结束", turn red. Changing either text means changing these
    // numbers too.
    std::size_t from = ended ? 5 : 9;
    std::size_t length = Fnd::Text16::length(line);
    // The comparison keeps the unsigned subtraction from wrapping round when the converted line is
    // shorter than the start.
    infoLab->setAttributedText(ToolClass::labelColor(Fnd::Str(line), Gfx::Color::rgb(0xFF0000),
        length > from ? length - from : 0, static_cast<std::int32_t>(from)));

    setRowHead(model, Gfx::Font::system(fit(13)));
    const GameModel& game = *model;
    // Cells are reused, so both layouts set the hidden state of the same views and nothing carries
    // over from the previous game.
    if (game.game_type == 1) {
        disBgView->setHidden(true);
        infoLab->setHidden(true);
        placeTypeOneHead();
        m_disView->setHidden(game.is_flash != 1);
        return;
    }
    m_disView->setHidden(true);
    disBgView->setHidden(false);
    infoLab->setHidden(false);
    placeOtherHead(true);
    if (game.hide_discount_label == 1) {
        disBgView->setHidden(true);
    } else {
        disBgView->setHidden(false);
        disLab->setText(Fnd::Str(discountValue().described() + "折"));
    }

    Fnd::Json labels = Fnd::Json::array({});
    if (game.game_labels.isArray())
        labels = game.game_labels;
    // first_label goes last. With two game_labels it becomes the third and is shown, but with
    // three or more it falls outside the three that fillLabels draws.
    if (isPresent(game.first_label))
        labels.push_back(game.first_label);
    // With three or more labels the genre gives way to the client size, so a client_size of 120
    // reads "120M".
    Fnd::Str genre = labels.size() < 3 ? Fnd::Str(Fnd::format("%@", game.genre_str))
                                       : Fnd::Str(Fnd::format("%@M", game.client_size));
    genreLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(genre)));
    Gfx::Rect genreFrame = genreLab->frame();
    // The width must be set before fillLabels, which starts the first label 2 points after
    // genreLab's right edge.
    genreLab->setFrame({ genreFrame.minX(), genreFrame.minY(), m_genreWidth, genreFrame.height() });
    fillLabels(labels);
}

void ZKLimitTimeCollectionViewCell::fillLabels(const Fnd::Json& labels)
{
    bool small = isSmallScreen();
    double s = UI::Screen::main().width();
    double x = genreLab->frame().maxX() + 2;
    double y = headImg->frame().midY() - fit(8);
    for (std::size_t j = 0; j < 3; ++j) {
        // Relies on labels with the tags 1 to 3 being in the cell already. Those without an entry
        // are hidden, so that a reused row shows no old text.
        auto label = std::static_pointer_cast<UI::Label>(viewWithTag(static_cast<std::int64_t>(j) + 1));
        if (j >= labels.size()) {
            label->setHidden(true);
            continue;
        }
        const Fnd::Json& entry = labels[j];
        Fnd::Str name = labelName(entry);
        double width = textWidth(name, Gfx::Font::system(small ? 8 : 10), s, 0.5);
        label->setFrame({ x, y, width + 5, fit(16) });
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setFont(Gfx::Font::system(small ? 8 : fit(10)));
        label->setClipsToBounds(true);
        label->layer().setCornerRadius(3);
        label->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(name)));
        label->setTextColor(Gfx::Color::whiteColor());
        label->setBackgroundColor(ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        label->setHidden(false);
        // The frame is 5 wider than the text, which leaves a gap of 5. From x 100 with a text
        // width of 30, the label ends at 135 and the next one starts at 140.
        x += width + 10;
    }
}
