#pragma once

#include <string>
#include <vector>

namespace Fnd {

// The notification settings an application asks the user for: the kinds of alert and the
// categories of actions offered with a notification.
struct UserNotificationAction {
    std::string identifier;
    std::string title;
    bool activatesInBackground { true };
    bool destructive { false };
    bool authenticationRequired { false };
};

struct UserNotificationCategory {
    std::string identifier;
    std::vector<UserNotificationAction> actions; // for the default context, in order
};

struct UserNotificationSettings {
    bool badge { false };
    bool sound { false };
    bool alert { false };
    std::vector<UserNotificationCategory> categories;
};

}
