#pragma once

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::testing {

// The user "nobody", whom permissions bind as they bind every user but the administrator.
constexpr uid_t kNormalUser = 65534;
constexpr gid_t kNormalGroup = 65534;

// Runs `check` as a normal user and returns its result: directly when the tests do not run as root, else in a
// child process that gives up root first (the continuous integration runs as root, and root writes where no
// user may). The child shares nothing with the test but the file system.
inline bool runAsNormalUser(const std::function<bool()> &check)
{
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNormalGroup) == 0 &&
                             ::setuid(kNormalUser) == 0 && ::geteuid() == kNormalUser;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace verdalis::testing
