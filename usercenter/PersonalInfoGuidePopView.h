#pragma once

#include "platform/ui/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace UI {
class Button;
class Label;
}

// The first-run consent pop-up, full screen over the root tab bar until the user agrees: the
// agreements and the permissions the client needs, in nine labels on a white panel. Agreeing
// stores "1" under "PersonalInfoGuidePopView" and closes it; refusing ends the process and
// stores nothing. It counts itself among the open pop-ups while it is in a view tree. Over the
// consent sentence, the left half of the panel opens the privacy policy and the right half
// the user agreement, wherever the titles fall.
class PersonalInfoGuidePopView : public UI::View {
public:
    static constexpr const char* agreedKey = "PersonalInfoGuidePopView";
    static constexpr const char* consentSentence
        = "我已认真仔细阅读并已同意Zentho游戏《用户协议》和《隐私政策》内的所有内容条款。";

    UI_OBJECT(PersonalInfoGuidePopView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // The same pop-up made over turns of the main loop, none of them long: the font set-up a
    // step a turn, then the panel, each label and the buttons in a turn each. `made` gets
    // it whole; it is in no view tree before, so no frame shows it in part.
    using Made = std::function<void(std::shared_ptr<PersonalInfoGuidePopView>)>;
    static void makeOverTurns(const Gfx::Rect& frame, Made made);
    void didMoveToSuperview() override;

    // "同意": stores the consent unless it is already given, then closes.
    void agreeChose();
    // "不同意并退出": ends the process (the application's exit hook) with status 0.
    void close();
    void userAgreementChose();
    void privacyAgreementChose();

    // Whether the consent is stored ("(null)" and the empty text count as not given).
    static bool consentGiven();

    const std::shared_ptr<UI::View>& panel() const { return m_panel; }
    const std::vector<std::shared_ptr<UI::Label>>& labels() const { return m_labels; }
    const std::shared_ptr<UI::Button>& agreeButton() const { return m_agreeButton; }
    const std::shared_ptr<UI::Button>& refuseButton() const { return m_refuseButton; }
    const std::shared_ptr<UI::Button>& privacyHalf() const { return m_privacyHalf; }
    const std::shared_ptr<UI::Button>& userAgreementHalf() const { return m_userAgreementHalf; }

private:
    // Adds the next piece (the panel, a label, the buttons); false when none is left.
    bool addPiece();
    // Adds the next piece in the next turn, and so on; then hands the pop-up to `made`.
    static void addPiecesOverTurns(std::shared_ptr<PersonalInfoGuidePopView> popUp, Made made);
    void addPanel();
    void addLabel(std::size_t index);
    void addButtons();

    std::size_t m_pieces { 0 };
    double m_labelsBottom { 0 }; // in the panel
    std::shared_ptr<UI::View> m_panel;
    std::vector<std::shared_ptr<UI::Label>> m_labels;
    std::shared_ptr<UI::Button> m_agreeButton;
    std::shared_ptr<UI::Button> m_refuseButton;
    std::shared_ptr<UI::Button> m_privacyHalf;
    std::shared_ptr<UI::Button> m_userAgreementHalf;
    bool m_counted { false };
};
