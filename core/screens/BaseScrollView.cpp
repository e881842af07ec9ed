/*
 * Answers true for any pair of recognizers, without examining either.
 */
#include "core/screens/BaseScrollView.h"

std::optional<bool> BaseScrollView::gestureRecognizerShouldRecognizeSimultaneously(
    UI::GestureRecognizer&, UI::GestureRecognizer&)
{
    return true;
}
