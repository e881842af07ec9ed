/*
 * Sends a problem report about a game as a comment with pictures. viewDidLoad lays out the game's
 * name, the text and the picture picker, and submit puts the name and id of the game in front of
 * the text and posts it under feedbackGameid(). The screen is also the picker's delegate. gameData
 * has to be set before the view loads for the name to appear; without it the report goes out as
 * plain text.
 */
#include "messages/GameReplyVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace {

std::string replyConverted(const std::string& text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

}

std::string GameReplyVC::feedbackGameid() { return Fnd::Config::shared().text("feedback.gameid", "9999"); }

void GameReplyVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(replyConverted("问题反馈")));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    const double w = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<GameReplyVC> weak = sharedAs<GameReplyVC>();

    if (gameData)
        DetailViews::label(view().get(), { 15, top + 10, w - 30, 30 }, Fnd::Str(replyConverted(gameData->gamename.utf8())),
            Gfx::Font::boldSystem(15), 0x232323);
    contentView = UI::TextView::make(Gfx::Rect { 15, top + 50, w - 30, 150 });
    contentView->setFont(Gfx::Font::system(14));
    contentView->setBackgroundColor(Gfx::Color::whiteColor());
    contentView->layer().setCornerRadius(5);
    view()->addSubview(contentView);

    // The picker shares m_imageArray with the screen. Its height follows the width: on a screen
    // 375 wide it is 345 / 4 + 20 = 106.25, and the submit button is placed from its lower edge.
    imagesView = QuillImagesView::make({ 15, contentView->frame().maxY() + 15, w - 30, (w - 30) / 4 + 20 }, 4, 10, m_imageArray);
    imagesView->maxSelectedCount = 4;
    imagesView->navcDelegate = std::static_pointer_cast<QuillImagesViewDelegate>(sharedAs<GameReplyVC>());
    view()->addSubview(imagesView);

    submitBtn = DetailViews::button(view().get(), { 15, imagesView->frame().maxY() + 30, w - 30, 44 }, Fnd::Str(replyConverted("提交")),
        Gfx::Font::system(16), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->submit();
        });
    submitBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*submitBtn, 22);
}

// A tap in the picker puts the keyboard away.
void GameReplyVC::QuillImagesViewClick() { contentView->resignFirstResponder(); }

void GameReplyVC::submit()
{
    contentView->resignFirstResponder();
    std::string content = contentView->text().utf8();
    // The comment is filed under the feedback id, so only this prefix tells which game is meant:
    // game "Chess" with id 12 and the text "crash" give "【Chess（12）】crash". A game with an empty
    // name adds no prefix.
    if (gameData && !gameData->gamename.utf8().empty())
        content = "【" + gameData->gamename.utf8() + "（" + gameData->gameid.utf8() + "）】" + content;
    std::weak_ptr<GameReplyVC> weak = sharedAs<GameReplyVC>();
    CommunityApi::addComment(Fnd::Str(content), Fnd::Str(feedbackGameid()), imagesView->selectedPhotos, Fnd::Str(""),
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            ToolClass::showMessage(Fnd::Str(replyConverted(ToolClass::dataChangeString(reply["msg"]))));
            // A refused report keeps the form open with its text and pictures.
            if (ToolClass::dataChangeString(reply["state"]) == "ok")
                self->back();
        },
        [](const HTTPError&) { });
}
