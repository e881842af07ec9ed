#pragma once

#include "platform/render/TextStyle.h"

#include <string>

namespace UI {

class TextView;

// What a text view asks and tells its delegate (held weakly). Every method is optional:
// the defaults allow and do nothing. Ranges count UTF-16 code units.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) { }
    virtual void textViewDidEndEditing(TextView&) { }
    // Asked before every change a person makes; false refuses it.
    virtual bool shouldChangeTextInRange(TextView&, Gfx::TextRange /*range*/, const std::string& /*replacement*/)
    {
        return true;
    }
    // After every change a person made (not after setText).
    virtual void textViewDidChange(TextView&) { }
};

}
