#pragma once

#include <cstddef>
#include <string>

// The deployment's e-mail address for complaints ("service.complaintEmail" of the
// configuration), shown after the complaint label of the user-centre table.
std::string complaintEmailAddress();

// Index of the complaint label in userCenterTextData.
inline constexpr std::size_t complaintEmailTextIndex = 249;
