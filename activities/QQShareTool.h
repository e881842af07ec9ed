#pragma once

#include "platform/services/QQClient.h"

// The receiver of the QQ app's responses. A share response shows "分享成功" or "分享失败";
// "gameShareSuccess" (with the hand-over dictionary) is posted only for a successful one whose
// hand-over "flag" is "1". Every response clears the hand-over dictionary.
class QQShareTool : public Svc::QQResponder {
public:
    void onResp(const Svc::QQResponse& response) override;
};
