/*
 * Keeps the title in a function-local static, built on first use by either function.
 */
#include "core/AppTitle.h"

namespace {
std::string& titleSlot()
{
    static std::string title = "Quillaro";
    return title;
}
} // namespace

const std::string& ApplicationTitle() { return titleSlot(); }

void SetApplicationTitle(const std::string& title) { titleSlot() = title; }
