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
    return icuRun(text, [options](UChar* to, int32_t room, const UChar* from, int32_t length, UErrorCode* error) {
        return u_strFoldCase(to, room, from, length, options, error);
    });
}
