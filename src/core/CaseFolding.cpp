#include "core/CaseFolding.h"

#include <QLocale>

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <vector>

namespace {

// An ICU routine that writes a run of UTF-16 into a buffer, run again with room enough where the
// first call found too little.
template <class Write>
QString icuRun(const QString& run, Write write)
{
    const auto* source = reinterpret_cast<const UChar*>(run.constData());
    const auto length = static_cast<int32_t>(run.size());
    // Folding and lower-casing give three units for one at most.
    std::vector<UChar> out(static_cast<std::size_t>(length) * 3 + 4);
    UErrorCode error = U_ZERO_ERROR;
    int32_t written = write(out.data(), static_cast<int32_t>(out.size()), source, length, &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(written));
        error = U_ZERO_ERROR;
        written = write(out.data(), static_cast<int32_t>(out.size()), source, length, &error);
    }
    if (U_FAILURE(error))
        return run;
    return QString(reinterpret_cast<const QChar*>(out.data()), written);
}

// The folded run without the dot above (U+0307) that an "i" or a "j" carries as its own: the dot of
// a dotted capital "İ", which Unicode's folding outside Turkish keeps as "i" and a dot, or one
// typed after a small "i". Marks below may stand between the letter and its dot; a dot after
// another mark above is a mark of its own ("i", a grave and a dot is no "ì"). The dot is dropped
// within the run, so each character a reader sees keeps its own place in the key.
QString withoutDotsOfI(QString folded)
{
    if (!folded.contains(QChar(0x307)))
        return folded;
    QString out;
    out.reserve(folded.size());
    bool dotOfI = false;
    for (const QChar c : folded) {
        if (c.unicode() == 0x307 && dotOfI) {
            dotOfI = false;
            continue;
        }
        const int combining = c.combiningClass();
        if (combining == 0)
            dotOfI = c == QLatin1Char('i') || c == QLatin1Char('j');
        else if (combining >= 230)
            dotOfI = false;
        out += c;
    }
    return out;
}

} // namespace

TCaseRule LocaleCaseRule()
{
    const QLocale::Language language = QLocale().language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani ? TCaseRule::Turkic : TCaseRule::Unicode;
}

QString FoldCase(const QString& run, TCaseRule rule)
{
    if (rule == TCaseRule::Exact || run.isEmpty())
        return run;
    // The Turkic pairs are read on the composed text: "İ" typed as "I" and a dot above is the one
    // letter, which folded code point by code point would be a dotless "ı" and a dot.
    const QString text = rule == TCaseRule::Turkic ? run.normalized(QString::NormalizationForm_C) : run;
    const uint32_t options = rule == TCaseRule::Turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    return withoutDotsOfI(icuRun(text, [options](UChar* to, int32_t room, const UChar* from, int32_t length, UErrorCode* error) {
        return u_strFoldCase(to, room, from, length, options, error);
    }));
}
