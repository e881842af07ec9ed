#pragma once

// The creator of a claim pop-up: the user asked to see their gifts.
class GetSuccessViewDelegate {
public:
    virtual ~GetSuccessViewDelegate() = default;
    virtual void getSuccessView_to_mygift() = 0;
};
