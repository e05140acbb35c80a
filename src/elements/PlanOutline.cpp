/*
 * Builds the three-act outline text from a small table of headings and themes, and hands out one
 * shared list of plan states.
 */
#include "elements/PlanOutline.h"

#include <utility>

std::string ThreeActOutline()
{
    const std::string br = "\n\r";
    const std::pair<const char*, const char*> acts[] = {{"** - Act One - **", "/The Problem or Issue/"},
                                                        {"** - Act Two - **", "/Facing The Problem/"},
                                                        {"** - Act Three - **", "/Overcoming The Problem/"}};
    std::string text;
    for (const auto& [act, theme] : acts) {
        if (!text.empty())
            text += br;
        // Each theme is followed by four breaks, and the next round puts a fifth before its
        // heading, so the last act ends with four.
        text += std::string(act) + br + br + theme + br + br + br + br;
    }
    return text;
}

const std::vector<std::string>& PlanStatuses()
{
    static const std::vector<std::string> statuses = {"Draft", "Planned", "Created", "Dumped"};
    return statuses;
}
