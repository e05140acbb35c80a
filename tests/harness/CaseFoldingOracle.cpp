/*
 * Turns a text into a key that is equal for texts differing only in case, using nothing but
 * Unicode's table and Qt's normalization. The table file is parsed once into two maps; CaselessKey
 * normalizes the text, folds it through them, decomposes it and then drops the dots that belong to
 * an i or j. Without the table file both maps are empty and letters keep their case.
 */
#include "harness/CaseFoldingOracle.h"

#include <QFile>
#include <QStringList>

namespace casefolding {

QString TablePath() { return QStringLiteral("/usr/share/unicode/CaseFolding.txt"); }

namespace {

// Reads hexadecimal code points separated by blanks: "0073 0073", the folding of "ß", gives two
// letters s.
std::u32string codePoints(const QString& field)
{
    std::u32string out;
    for (const QString& hex : field.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out += char32_t(hex.toUInt(nullptr, 16));
    return out;
}

TTable read()
{
    TTable table;
    QFile file(TablePath());
    if (!file.open(QIODevice::ReadOnly))
        return table;
    // "<code>; <status>; <mapping>; # <name>"
    while (!file.atEnd()) {
        // A line that is all comment becomes empty here and is skipped for having fewer than three
        // fields.
        const QString line = QString::fromUtf8(file.readLine()).section(QLatin1Char('#'), 0, 0);
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        const char32_t code = char32_t(fields[0].trimmed().toUInt(nullptr, 16));
        const QString status = fields[1].trimmed();
        const std::u32string mapping = codePoints(fields[2].trimmed());
        // Lines with status S are left out: they give a shorter folding for code points that also
        // have an F line, and would overwrite it.
        if (status == QLatin1String("C") || status == QLatin1String("F"))
            table.full[code] = mapping;
        else if (status == QLatin1String("T"))
            table.turkic[code] = mapping;
    }
    return table;
}

QString folded(const QString& text, bool turkic)
{
    const TTable& table = Table();
    QString out;
    for (const char32_t cp : text.toUcs4()) {
        if (turkic)
            if (const auto t = table.turkic.find(cp); t != table.turkic.end()) {
                out += QString::fromUcs4(t->second.data(), qsizetype(t->second.size()));
                continue;
            }
        const auto f = table.full.find(cp);
        if (f == table.full.end())
            out += QString::fromUcs4(&cp, 1);
        else
            out += QString::fromUcs4(f->second.data(), qsizetype(f->second.size()));
    }
    return out;
}

} // namespace

const TTable& Table()
{
    static const TTable table = read();
    return table;
}

QString CaselessKey(const QString& text, bool turkic)
{
    const QString start = text.normalized(turkic ? QString::NormalizationForm_C : QString::NormalizationForm_D);
    const QString key = folded(start, turkic).normalized(QString::NormalizationForm_D);
    // The program's choice: a dot above (U+0307) right after an i or a j, or after marks below it
    // (combining classes below 230), is the letter's own dot.
    QString out;
    qsizetype letter = -1; // where in `out` the last i or j stands with nothing above it since
    for (const QChar c : key) {
        // Only one dot is dropped for a letter, as `letter` is reset: a second U+0307 stays.
        if (c.unicode() == 0x307 && letter >= 0) {
            letter = -1;
            continue;
        }
        if (c.combiningClass() == 0)
            letter = c == QLatin1Char('i') || c == QLatin1Char('j') ? out.size() : -1;
        else if (c.combiningClass() >= 230)
            letter = -1;
        out += c;
    }
    return out;
}

} // namespace casefolding
