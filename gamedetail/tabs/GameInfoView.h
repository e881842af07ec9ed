#pragma once

#include "platform/services/PhotoBrowser.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class CheckAllBtn;
class GameInfoViewDelegate;
class GameModel;

namespace UI {
class ImageView;
class Label;
class ScrollView;
}

// The introduction card of a game: "游戏介绍", a strip of screenshots that open the photo
// browser, and the introduction text folded to 49 points with "查看全部介绍" when it is longer.
class GameInfoView : public UI::View, public Svc::PhotoBrowserDataSource {
public:
    UI_OBJECT_IDENTITY(GameInfoView, UI::View)

    static constexpr double foldedTextHeight = 49;

    static std::shared_ptr<GameInfoView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);
    // The introduction as the card shows it: eight spaces, then the converted text.
    static std::string introText(const GameModel& game);
    // Its height at `width` (system 13, kerning 0.5, line spacing 1).
    static double introHeight(const GameModel& game, double width);
    // The card's height on a tab, folded: the screenshot strip and the introduction, at most
    // `foldedTextHeight` of it.
    static double foldedCardHeight(const GameModel& game);

    std::weak_ptr<GameInfoViewDelegate> delegate;

    // The show-more button's action; a tap on screenshot `index`.
    void toggle();
    void openPhoto(int index);

    const std::shared_ptr<UI::ScrollView>& imgView() const { return m_imgView; }
    const std::vector<std::shared_ptr<UI::ImageView>>& imgAry() const { return m_imgAry; }
    const std::shared_ptr<UI::Label>& introLab() const { return m_introLab; }
    const std::shared_ptr<CheckAllBtn>& moreBtn() const { return m_moreBtn; }

    // Photo browser.
    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int) override { return Fnd::Str(); }

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ScrollView> m_imgView;
    std::vector<std::shared_ptr<UI::ImageView>> m_imgAry;
    std::shared_ptr<UI::Label> m_introLab;
    std::shared_ptr<CheckAllBtn> m_moreBtn;
};
