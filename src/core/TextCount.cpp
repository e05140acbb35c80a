/*
 * Splits UTF-8 text into grapheme clusters with Qt's boundary finder, to count them or to cut a
 * text after a given number. The bytes are first decoded to a QString, so the offsets the loops
 * compare are UTF-16 units, not bytes of the input. The functions keep no state between calls.
 */
#include "core/TextCount.h"

#include <QString>
#include <QTextBoundaryFinder>

int CountCharacters(std::string_view Text)
{
    const QString text = QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = clusters.toNextBoundary();
        if (end <= start)
            break;
        // The first unit is enough to judge the cluster: "\r\n" forms one cluster beginning with
        // '\r', so it is skipped as a whole.
        const QChar first = text.at(start);
        const bool lineBreak = first == u'\n' || first == u'\r' || first == QChar::LineSeparator ||
                               first == QChar::ParagraphSeparator;
        if (!lineBreak)
            ++count;
        start = end;
    }
    return count;
}

std::string ShortenedText(std::string_view Text, int characters)
{
    if (characters <= 0)
        return Text.empty() ? std::string() : std::string("\xE2\x80\xA6");
    // A character is rarely longer than a few bytes; an emoji sequence may take a few dozen.
    const std::size_t budget = static_cast<std::size_t>(characters) * 32 + 32;
    const bool partial = Text.size() > budget;
    std::string_view head = Text.substr(0, budget);
    // Not inside a byte sequence.
    while (partial && !head.empty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80)
        head.remove_suffix(1);
    if (partial && !head.empty() && static_cast<unsigned char>(head.back()) >= 0xC0)
        head.remove_suffix(1);
    const QString text = QString::fromUtf8(head.data(), qsizetype(head.size()));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int taken = 0;
    while (taken < characters) {
        const qsizetype next = clusters.toNextBoundary();
        if (next < 0 || next <= end)
            break;
        // The last cluster of a head cut short may be missing its end.
        if (partial && next == text.size())
            break;
        end = next;
        ++taken;
    }
    // The original bytes go back unchanged when the finder reached the end of the complete text; a
    // head cut to the budget must not pass here, for more text follows it.
    if (!partial && end == text.size())
        return std::string(Text);
    return text.left(end).toStdString() + "\xE2\x80\xA6";
}
