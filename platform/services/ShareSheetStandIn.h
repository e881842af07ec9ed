#pragma once

#include "platform/services/ServiceStandIn.h"
#include "platform/services/ShareSheet.h"

namespace Svc {

// Records the sheet's items and ends it per the outcome: success completes with the activity
// of outcome data "activityType" (default "com.zentho.share.copy"), cancel ends without an
// activity, failure ends with the outcome's message as error.
class ShareSheetStandIn : public ShareSheet, public ServiceStandIn {
public:
    explicit ShareSheetStandIn(Fnd::Environment&);

    static ShareSheetStandIn& shared();

    void present(const ShareItems& items, const std::vector<std::string>& excludedActivityTypes, Completion completion) override;
};

}
