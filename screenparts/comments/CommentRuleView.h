#pragma once

#include "platform/ui/View.h"

#include <memory>

// The pop-up that explains the points reward of game comments: a dimmed layer over the view
// it is added to, with a card centred on the screen's height; only its confirm button closes
// it (a tap on the dimmed area does nothing).
class CommentRuleView : public UI::View {
public:
    UI_OBJECT_IDENTITY(CommentRuleView, UI::View)
    static std::shared_ptr<CommentRuleView> make(const Gfx::Rect& frame) { return makeView<CommentRuleView>(frame); }

    void initWithFrame(const Gfx::Rect& frame) override;
    void close();

    // The card and its confirm button, for the hosts' tests.
    const std::shared_ptr<UI::View>& card() const { return m_card; }
    const std::shared_ptr<UI::View>& confirmButton() const { return m_confirm; }

private:
    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::View> m_confirm;
};
