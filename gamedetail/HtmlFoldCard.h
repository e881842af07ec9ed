#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

class CheckAllBtn;

namespace UI {
class Label;
}

// A white card of server HTML (UI::HtmlRichText, system 12) under a title, folded to 80
// points of text in a 165-point card, with a show-more button at its foot. A tap on the
// button unfolds the text to its full height (or folds it back) and reports the card's
// change of height; the card never changes its own frame, its owner does.
class HtmlFoldCard : public UI::View {
public:
    UI_OBJECT_IDENTITY(HtmlFoldCard, UI::View)

    static constexpr double foldedTextHeight = 80;
    static constexpr double foldedHeight = 165;

    // The show-more button's action.
    void toggle();

    const std::shared_ptr<UI::Label>& textLabel() const { return m_textLab; }
    const std::shared_ptr<CheckAllBtn>& moreBtn() const { return m_moreBtn; }
    const std::shared_ptr<UI::View>& innerView() const { return m_innerView; }

protected:
    // Lays the card out from its frame's width: the title, the HTML and the button titled
    // `foldedTitle` while folded. The text sits at (10, textTop), `textInset` narrower than the
    // card; it is measured 20 narrower.
    void build(const std::string& title, const std::string& html, const std::string& foldedTitle, double textTop = 45, double textInset = 20);
    // The height change, positive when the card grows.
    virtual void reportShowMore(double delta) = 0;

private:
    std::shared_ptr<UI::View> m_innerView;
    std::shared_ptr<UI::Label> m_textLab;
    std::shared_ptr<CheckAllBtn> m_moreBtn;
    std::string m_foldedTitle;
    std::optional<double> m_fullHeight;
};
