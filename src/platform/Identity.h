#pragma once
#include <string>

namespace platform {

// The logged-on user's login name; "" when the system cannot tell.
std::string userName();
// This computer's host name; "" when the system cannot tell.
std::string machineName();

} // namespace platform
