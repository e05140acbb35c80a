// The colour texts of the INI documents: the 53 colour names, else "$" and eight hex digits.
#include "core/IniText.h"
#include "core/uBigIni.h"

#include <cstdio>
#include <iterator>

namespace {

// Converts colours to the text an INI value holds and back, with one table serving both
// directions. Writing looks for the value in the table and falls back to "$" and hex digits.
// Reading tries the names first, ignoring ASCII case, and leaves any other text to the number
// parser.
struct ColorName {
    TColor value;
    const char* name;
};

// The sum is unsigned because the top bit must be set: sys(5) is 0x80000005, which a signed 32-bit
// sum could not hold.
constexpr TColor sys(int index) { return static_cast<TColor>(0x80000000u + static_cast<unsigned>(index)); }

// Red is the low byte, so 0x0000FF is clRed and 0xFF0000 is clBlue. Index 25 has no entry, so that
// value is written as "$80000019".
constexpr ColorName kColorNames[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
    {sys(0), "clScrollBar"},
    {sys(1), "clBackground"},
    {sys(2), "clActiveCaption"},
    {sys(3), "clInactiveCaption"},
    {sys(4), "clMenu"},
    {sys(5), "clWindow"},
    {sys(6), "clWindowFrame"},
    {sys(7), "clMenuText"},
    {sys(8), "clWindowText"},
    {sys(9), "clCaptionText"},
    {sys(10), "clActiveBorder"},
    {sys(11), "clInactiveBorder"},
    {sys(12), "clAppWorkspace"},
    {sys(13), "clHighlight"},
    {sys(14), "clHighlightText"},
    {sys(15), "clBtnFace"},
    {sys(16), "clBtnShadow"},
    {sys(17), "clGrayText"},
    {sys(18), "clBtnText"},
    {sys(19), "clInactiveCaptionText"},
    {sys(20), "clBtnHighlight"},
    {sys(21), "cl3DDkShadow"},
    {sys(22), "cl3DLight"},
    {sys(23), "clInfoText"},
    {sys(24), "clInfoBk"},
    {sys(26), "clHotLight"},
    {sys(27), "clGradientActiveCaption"},
    {sys(28), "clGradientInactiveCaption"},
    {sys(29), "clMenuHighlight"},
    {sys(30), "clMenuBar"},
    {sys(31), "clForm"},
};
static_assert(std::size(kColorNames) == 53);

// Colour names compare without regard to the case of A to Z only.
bool sameName(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    // Both texts must end together: "clMenu" against "clMenuText" leaves the loop at i = 6 with
    // 'T' still unread, so a prefix is no match.
    return i == a.size() && !b[i];
}

} // namespace

std::string ColorToString(TColor c)
{
    for (const ColorName& n : kColorNames)
        if (n.value == c)
            return n.name;
    char text[16];
    // The cast prints a negative value as its bit pattern, -1 as "$FFFFFFFF"; with the terminator
    // that takes 10 of the 16 bytes.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(c));
    return text;
}

bool StringToColor(const std::string& text, TColor& out)
{
    for (const ColorName& n : kColorNames)
        if (sameName(text, n.name)) {
            out = n.value;
            return true;
        }
    return ini::ParseInt32(text, out);
}
