#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <cstddef>
#include <optional>
#include <string>

namespace UI {

// What text fields and text views share for a person's editing: the selection (UTF-16 units,
// with an anchor that stays while Shift and the arrows or a drag move the other end), the
// arrow keys' motions, select all, the word under a double click (all of a secure text), what
// copy and cut take (nothing from secure entry; cut only where editable, through the input's
// checks), paste and backspace. Every motion, deletion and selection stops only where the
// layout places a caret (Gfx::TextBreaks), never inside a character.
class TextInput {
public:
    enum class Motion { Left, Right, Up, Down, LineStart, LineEnd };

    virtual ~TextInput() = default;

    // The highlight behind selected text.
    static Gfx::Color selectionColor() { return { 0, 122 / 255.0, 1, 0.25 }; }

    virtual const Fnd::Str& text() const = 0;
    virtual Gfx::TextRange selectedRange() const = 0;
    virtual void setSelectedRange(Gfx::TextRange range) = 0;
    virtual bool isEditableText() const = 0;
    virtual bool isSecureText() const { return false; }
    // The caret before `index`, and the caret index nearest to a point, in the input's own
    // coordinates.
    virtual Gfx::Rect caretRectAt(std::size_t index) = 0;
    virtual std::size_t closestIndexTo(Gfx::Point point) = 0;
    // A person's change (the input's checks asked first); true when made.
    virtual bool replaceTyped(Gfx::TextRange range, const std::string& replacement) = 0;

    // Selects from `anchor` to `focus` (either way round); the anchor stays when extending.
    void select(std::size_t anchor, std::size_t focus);
    void selectAll();
    // The arrow keys: moves the caret, or with `extend` the selection's moving end.
    void moveSelection(Motion motion, bool extend);
    // The word (a run of letters and digits, or of other characters than spaces and
    // punctuation) at `index`, or the caret there when none; all of a secure text.
    void selectWordAt(std::size_t index);
    // What copy takes: the selected text; none for secure entry or an empty selection.
    std::optional<std::string> copiedText() const;
    // Copy's text, once the selection is deleted; none when there is nothing to cut, the input
    // is not editable or its checks refused.
    std::optional<std::string> cut();
    // Types what of `text` fits the paste bound (TextPaste) where typing goes; false when
    // nothing fits or the input's checks refused.
    bool paste(const std::string& text);
    // Deletes the selection, else what a backspace takes before the caret: its character, or
    // in some scripts its last code point (Gfx::TextBreaks).
    void deleteBackward();

protected:
    // After the arrow keys moved the selection (a text view shows its caret).
    virtual void selectionDidMove() { }
    // One line: the vertical motions and the line's ends go to the text's ends.
    virtual bool isSingleLine() const { return false; }
    // Where typing goes: the selection (a composition first, where one is open).
    virtual Gfx::TextRange typingRange() const { return selectedRange(); }
    // A backspace that an open composition takes; false when none is open.
    virtual bool deleteBackwardInComposition() { return false; }
    // The end of the selection a drag or Shift moves, and the one that stays.
    std::size_t selectionFocus() const;
    std::size_t selectionAnchor() const;

private:
    // The caret stops (Gfx::TextBreaks) about a UTF-16 index: the one before or after it, it
    // or the nearest one that way, or where a backspace there begins to delete.
    enum class StopSearch { Before, After, AtOrBefore, AtOrAfter, Backspace };
    std::size_t caretStop(std::size_t index, StopSearch search) const;
    std::size_t motionTarget(Motion motion, std::size_t from);
    // Where the layout puts the caret a line up or down, or at the line's start or end.
    std::size_t lineMotionTarget(Motion motion, std::size_t from);

    // The ends last set by select(): they count while the selection is still theirs.
    std::size_t m_anchor { 0 };
    std::size_t m_focus { 0 };
};

}
