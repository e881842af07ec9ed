#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TextViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class QJGradientButton;

namespace UI {
class Label;
class TextView;
class View;
}

// The form to ask a question about a game: its own bar with back and the ask button (active
// from 5 units of text), the text box (cut at 100 units), and the customer-service button.
// An accepted question opens its detail, whose back returns past this screen.
class WriteQuestionVC : public BaseVC, public UI::TextViewDelegate {
public:
    UI_OBJECT(WriteQuestionVC, BaseVC)

    static constexpr std::size_t maxLength = 100;
    static constexpr std::size_t minLength = 5;

    // Pushes the form over `opener` for a game's question data ("can_question", "gamename",
    // "gameid", "play_count"): the login flow when nobody is logged in, a toast when the
    // data does not allow asking now.
    static void openFrom(BaseVC& opener, const Fnd::Json& data);

    void setGamename(const Fnd::Str& value) { gamename = value; }
    void setGameid(const Fnd::Str& value) { gameid = value; }
    void setNum(std::int32_t value) { num = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Pops at once, whatever was typed.
    void back() override;
    void publistComment();
    void to_service();

    void textViewDidChange(UI::TextView&) override;
    void textViewDidBeginEditing(UI::TextView&) override;
    void textViewDidEndEditing(UI::TextView&) override;

    // The first `limit` UTF-16 units of the text, one fewer when the cut would split a
    // surrogate pair.
    static std::string cutText(const std::string& text, std::size_t limit);

    Fnd::Str gamename;
    Fnd::Str gameid;
    std::int32_t num { 0 };
    std::shared_ptr<UI::TextView> contentText;
    std::shared_ptr<QJGradientButton> publishBtn;

private:
    void initSubview();
    void setPublishActive(bool active);

    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::Label> m_placeLab;
};
