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
        const QChar first = text.at(start);
        const bool lineBreak = first == u'\n' || first == u'\r' || first == QChar::LineSeparator ||
                               first == QChar::ParagraphSeparator;
        if (!lineBreak)
            ++count;
        start = end;
    }
    return count;
}
