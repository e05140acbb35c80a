#pragma once
// The files an "#INCLUDE=" of a note or research document named outside the work's folder. Such
// text can come from other people's files; the files are left out and the author is told which.
#include <functional>
#include <string>
#include <vector>

class TIncludeRefusals {
public:
    // What the template expansion calls for each file it leaves out.
    std::function<void(const std::string&)> collector();
    const std::vector<std::string>& files() const { return files_; }
    // One message naming the files: a message box for an export, the status bar and notifier for
    // a preview (which runs on a mere click). Nothing when no file was left out.
    void report(bool modal) const;

private:
    std::vector<std::string> files_;
};
