/*
 * Splits a stored file-dialog filter at its bars and joins each text and pattern pair in Qt's
 * form.
 */
#include "core/FileFilters.h"

#include "platform/Str.h"

#include <QStringList>

QString ToQtFileFilter(const std::string& filter)
{
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    // A last text without patterns after complete pairs is dropped: "A|*.a|B" gives "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    // A lone text without patterns is passed on as it stands.
    if (out.isEmpty())
        return Q(filter);
    return out.join(QStringLiteral(";;"));
}
