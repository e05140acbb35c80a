/*
 * Asks the system for the login name of the process's effective user and for the host name; a
 * failed call gives an empty string.
 */
#include "platform/Identity.h"

#include <climits>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string userName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it has no figure, so a fixed size stands in.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_name)
        return std::string();
    return found->pw_name;
}

std::string machineName()
{
    char buf[HOST_NAME_MAX + 1] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return std::string();
    return buf;
}

} // namespace platform
