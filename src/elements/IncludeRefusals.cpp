/*
 * Gathers the names of refused files through a callback, each name once in order of first refusal,
 * and reports them in one message.
 */
#include "elements/IncludeRefusals.h"

#include "window/uNotify.h"
#include "window/uWarning.h"

#include <algorithm>

std::function<void(const std::string&)> TIncludeRefusals::collector()
{
    // The function captures this object's address, so it must not be called after the object is
    // gone.
    return [this](const std::string& file) {
        if (std::find(files_.begin(), files_.end(), file) == files_.end())
            files_.push_back(file);
    };
}

void TIncludeRefusals::report(bool modal) const
{
    if (files_.empty())
        return;
    std::string names;
    for (const std::string& f : files_)
        names += (names.empty() ? "" : ", ") + f;
    const std::string text = "Not included, outside the work's folder: " + names;
    if (modal)
        ShowWarning("Quillaro", text);
    else
        NotifyWarning(text);
}
