/*
 * Reads the complaint address from the configuration, with a built-in fallback.
 */
#include "kernel/texts/ComplaintEmail.h"

#include <filesystem> // Config.h names std::filesystem::path

#include "platform/foundation/Config.h"

std::string complaintEmailAddress()
{
    return Fnd::Config::shared().text("service.complaintEmail", "service@zentho.com");
}
