#pragma once
// A power cut or a `kill -9` in the middle of a write, as this process can make one: the write runs
// in a child process that is killed with SIGKILL after a pause chosen by the test, so that what the
// child left on disk is exactly what a killed program leaves.
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace killedchild {

// Runs `work` in a child process and kills it after `pause` (sooner if it ends by itself first).
// True when the child was killed before it finished.
inline bool runKilledAfter(const std::function<void()>& work, std::chrono::microseconds pause)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        work();
        ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(pause.count()));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long `work` takes when nothing stops it: the span the pauses are drawn from.
inline std::chrono::microseconds timeOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

} // namespace killedchild
