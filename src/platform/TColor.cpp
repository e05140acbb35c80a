/*
 * Translates between stored colour numbers and the QColor used for painting. Special values are
 * sorted out first, then system colours are looked up in the palette of the moment, and what
 * remains is unpacked as RGB. The way back packs only the three channels, so a system colour that
 * goes through both ends as a fixed RGB value.
 */
#include "platform/TColor.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor c)
{
    // Must come before the RGB case, where the low bytes of clNone would give white and those of
    // clDefault black.
    if (c == clNone || c == clDefault)
        return QColor();
    if ((static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFF) {
        case 5: return pal.color(QPalette::Base);          // clWindow
        case 8: return pal.color(QPalette::Text);          // clWindowText
        case 13: return pal.color(QPalette::Highlight);    // clHighlight
        case 14: return pal.color(QPalette::HighlightedText);
        case 17: return pal.color(QPalette::Disabled, QPalette::Text); // clGrayText
        case 18: return pal.color(QPalette::ButtonText);   // clBtnText
        case 23: return pal.color(QPalette::ToolTipText);  // clInfoText
        case 24: return pal.color(QPalette::ToolTipBase);  // clInfoBk
        case 26: return pal.color(QPalette::Link);         // clHotLight
        default: return pal.color(QPalette::Window);       // faces, menus, captions, form
        }
    }
    const auto u = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c)
{
    return static_cast<TColor>(static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
                               (static_cast<std::uint32_t>(c.blue()) << 16));
}
