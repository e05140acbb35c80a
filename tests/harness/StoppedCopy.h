#pragma once
// Another copy of the program stopped inside its write of a shared file: a child process that takes
// the file's lock (as a copy does before it reads the file again and writes it) and holds it until
// it is told to go on; then it makes its own write, lets go and ends.
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

class StoppedCopy {
public:
    // `write` runs in the child once it is told to go on, with the lock still held (it writes the
    // file without taking the lock); `lockHeldThrough` false lets go of the lock first (a write of the
    // program's own then takes it). The child is holding the lock when the constructor returns.
    StoppedCopy(const std::string& fileName, std::function<bool()> write, bool lockHeldThrough = true)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(go_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(go_[1]);
            {
                platform::SharedFileLock lock(Q(fileName));
                QString why;
                char go = 0;
                if (!lock.lock(why, 0) || ::write(ready[1], "x", 1) != 1 || ::read(go_[0], &go, 1) != 1)
                    ::_exit(3);
                if (lockHeldThrough)
                    ::_exit(write() ? 0 : 1);
            }
            ::_exit(write() ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(go_[0]);
        char held = 0;
        holding_ = ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
    }
    ~StoppedCopy() { GoOn(); }
    StoppedCopy(const StoppedCopy&) = delete;
    StoppedCopy& operator=(const StoppedCopy&) = delete;

    // The child holds the lock.
    bool Holding() const { return holding_; }
    // Lets the child go on and waits for it to end: true when its write was made.
    bool GoOn()
    {
        if (child_ <= 0)
            return false;
        const bool told = ::write(go_[1], "g", 1) == 1;
        ::close(go_[1]);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
    int go_[2] = {-1, -1};
    bool holding_ = false;
};
