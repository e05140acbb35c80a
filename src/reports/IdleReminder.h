#pragma once
// The idle reminder ("poke"): a short text built from the user's reminder list and the idle time,
// given at every quarter hour without input.
class QDateTime;

class TBigIniFile;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

inline constexpr const char* kDefaultPoke = "You have been idle #TIME# minutes!";
inline constexpr const char* kBlankPoke = "You have been idle 15+ minutes!";

// A random index from 0 to Bound - 1.
using TRandomIndex = std::function<int(int Bound)>;

// The reminder line: the default text for an empty list, else one line of the list at random.
std::string ChoosePoke(const TStrings& Pokes, const TRandomIndex& Random = {});

// The placeholders "#TIME#" (hh:mm:ss), "#MIN#", "#MINUTE#", "#MINUTES#" (whole minutes) and
// "#SECOND#", "#SECONDS#" (whole seconds) replaced in any letter case; a text that ends up blank
// becomes the fixed "15+ minutes" text.
std::string FillPoke(const std::string& Line, std::uint32_t IdleMs);

// One reminder as it is shown.
struct TPoke {
    std::string Message;    // the balloon text
    std::string StatusText; // status bar: date and time, " : " and the message
};

// Reads "DoPoke" and the list "Pokes" from the settings and hands the reminder to `Show`. Nothing
// happens while reminders are off. Returns true when one was shown.
bool ShowIdlePoke(const TBigIniFile& settings, std::uint32_t IdleMs, const QDateTime& Now,
                  const std::function<void(const TPoke&)>& Show, const TRandomIndex& Random = {});
