#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/pictures/QuillImagesViewDelegate.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <vector>

class GameModel;
class QuillImagesView;

namespace UI {
class Button;
class TextView;
}

// The problem report about a game: the text and up to four pictures, posted through
// "comment_add" under the feedback game id of the configuration (never the reported game's,
// which would list the report among its comments), the reported game named in the text.
class GameReplyVC : public BaseVC, public QuillImagesViewDelegate {
public:
    UI_OBJECT(GameReplyVC, BaseVC)

    void setGameData(std::shared_ptr<GameModel> game) { gameData = std::move(game); }

    void viewDidLoad() override;
    void QuillImagesViewClick() override;
    void submit();
    // The game id the reports go under ("feedback.gameid").
    static std::string feedbackGameid();

    std::shared_ptr<GameModel> gameData;
    std::shared_ptr<UI::TextView> contentView;
    std::shared_ptr<QuillImagesView> imagesView;
    std::shared_ptr<UI::Button> submitBtn;

private:
    std::shared_ptr<std::vector<Fnd::Json>> m_imageArray { std::make_shared<std::vector<Fnd::Json>>() };
};
