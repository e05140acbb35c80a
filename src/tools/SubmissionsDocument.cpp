/*
 * Stores submissions as sections of an ini document, reads them back as list rows, and converts
 * amounts between numbers and locale text. Each section is named by the submission's GUID, and a
 * list row starts with that GUID, which leads from the list back to the record. WriteSubmission
 * changes only the document object it is given, whereas the functions taking a file name open the
 * file themselves for each call. FormatGeneralNumber and ReadStoredAmount are counterparts: what
 * one writes under some locale's separator the other can read under another.
 */
#include "tools/SubmissionsDocument.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>

// The GUID serves both as section name and as a key inside the section. An empty field is written
// too, so saving a record again replaces every older value of these keys.
void WriteSubmission(TBigIniFile& doc, const TSubmissionRecord& r)
{
    const std::string& s = r.GUID;
    doc.WriteString(s, "GUID", r.GUID);
    doc.WriteString(s, "PublisherName", r.PublisherName);
    doc.WriteString(s, "PublisherGUID", r.PublisherGUID);
    doc.WriteString(s, "Date", r.Date);
    doc.WriteInteger(s, "DaysOut", 0);
    doc.WriteString(s, "Status", r.Status);
    doc.WriteString(s, "ResponseDate", r.ResponseDate);
    doc.WriteBool(s, "ResponseType_Rejected", r.Rejected);
    doc.WriteBool(s, "ResponseType_Sold", r.Sold);
    doc.WriteBool(s, "ResponseType_Published", r.Published);
    doc.WriteInteger(s, "Comments", r.Comments);
    doc.WriteInteger(s, "Likes", r.Likes);
    doc.WriteInteger(s, "Hits", r.Hits);
    doc.WriteString(s, "Paid", r.Paid);
    doc.WriteString(s, "WorkName", r.WorkName);
    doc.WriteString(s, "WorkGUID", r.WorkGUID);
    doc.WriteBool(s, "ResponseGained", r.ResponseGained);
    doc.WriteString(s, "PostingURL", r.PostingURL);
}

// The order of the tests decides when several flags are set: Rejected hides Sold, and Sold hides
// Published.
std::string ResponseTypeText(bool rejected, bool sold, bool published)
{
    if (rejected) return "Rejected";
    if (sold) return "Sold";
    if (published) return "Published";
    return "";
}

// The position in the list is the column, and Likes stands before Comments here, unlike in the
// stored order. The overload for a record must keep the same 13 positions, or a row built from it
// would show its texts under the wrong columns.
TStrings SubmissionRow(const TBigIniFile& doc, const std::string& guid)
{
    const auto text = [&](const char* key) { return doc.ReadString(guid, key, ""); };
    const auto count = [&](const char* key) { return FormatThousands(doc.ReadInteger(guid, key, 0)); };
    return {guid,
            text("PublisherName"),
            text("Date"),
            text("DaysOut"),
            text("Status"),
            text("ResponseDate"),
            ResponseTypeText(doc.ReadBool(guid, "ResponseType_Rejected", false), doc.ReadBool(guid, "ResponseType_Sold", false),
                             doc.ReadBool(guid, "ResponseType_Published", false)),
            text("Paid"),
            text("WorkName"),
            count("Likes"),
            count("Comments"),
            count("Hits"),
            text("PostingURL")};
}

TStrings SubmissionRow(const TSubmissionRecord& r)
{
    return {r.GUID,     r.PublisherName, r.Date,  "0", r.Status, r.ResponseDate, ResponseTypeText(r.Rejected, r.Sold, r.Published),
            r.Paid,     r.WorkName,      FormatThousands(r.Likes), FormatThousands(r.Comments), FormatThousands(r.Hits),
            r.PostingURL};
}

std::string SubmissionSideCopyName(const std::string& fileName)
{
    const QFileInfo info(Q(fileName));
    // QFileInfo gives "." as the path of a bare name, so the folder is left out unless the caller
    // wrote "./" itself: "a.qlsDOC" gives "a.last.qlsDOC", not "./a.last.qlsDOC".
    const QString folder = info.path() == QLatin1String(".") && !Q(fileName).startsWith(QLatin1String("./"))
                               ? QString()
                               : info.path() + QLatin1Char('/');
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts a hidden name, not an extension, so such a name is kept whole.
    const QString stem = dot > 0 ? name.left(dot) : name;
    return S(folder + stem + QStringLiteral(".last.qlsDOC"));
}

bool MakeSubmissionSideCopy(const std::string& fileName, std::string& why)
{
    return CopyFileKeepTime(fileName, SubmissionSideCopyName(fileName), &why);
}

// An existing file counts as success without being opened or checked, so its content is never
// touched here.
bool CreateSubmissionsIfMissing(const std::string& fileName)
{
    if (QFileInfo::exists(Q(fileName)))
        return true;
    TBigIniFile doc(fileName);
    doc.WriteString("Header", "CreatedDate", platform::dateTimeText(platform::clock().now()));
    return doc.UpdateFile();
}

TStrings ReadSubmissionContents(const std::string& fileName)
{
    TStrings guids;
    TBigIniFile(fileName).ReadNumberedList("Contents", guids);
    return guids;
}

// The result has SubmissionColumnCount entries whatever the file holds, so index i always belongs
// to key "Col" plus i.
std::vector<std::int32_t> ReadSubmissionColumnWidths(const std::string& fileName)
{
    const TBigIniFile doc(fileName);
    std::vector<std::int32_t> widths;
    for (int i = 0; i < SubmissionColumnCount; ++i)
        widths.push_back(doc.ReadInteger("Columns", "Col" + std::to_string(i), -1));
    return widths;
}

std::string FormatGeneralNumber(double value, int digits)
{
    // to_chars ignores the C locale, so the separator is always '.' here.
    char buffer[64];
    // At 15 significant digits the noise of binary fractions rounds away: 0.1 + 0.2 comes out as
    // "0.3". Values from 1e15 upwards switch to exponent form at that precision.
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, done.ptr);
    if (text == "-0")
        text = "0";
    const std::string sep = LocaleDecimalSeparator();
    const std::size_t dot = text.find('.');
    // Only the one dot is replaced, by a separator that may be longer than one byte: 1234.5
    // becomes "1234,5" under a "," locale.
    if (dot != std::string::npos && sep != ".")
        text.replace(dot, 1, sep);
    return text;
}

namespace {

// A number in the form the general form writes with `sep` as its decimal separator.
bool readNumber(const std::string& text, const std::string& sep, double& value)
{
    if (!IsFloat(text, sep))
        return false;
    std::string plain = text;
    if (sep != ".") {
        const std::size_t at = plain.find(sep);
        if (at != std::string::npos)
            plain.replace(at, sep.size(), ".");
    }
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over. A text
    // of nothing else must leave before the positions are used as pointers.
    const std::size_t first = plain.find_first_not_of(" +");
    const std::size_t last = plain.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    double read = 0;
    const auto done = std::from_chars(plain.data() + first, plain.data() + last + 1, read);
    // The number must reach the last non-blank character; "12.5x" stops early and is refused. The
    // result is assigned only after this test, which leaves the caller's value untouched on
    // failure.
    if (done.ec != std::errc() || done.ptr != plain.data() + last + 1)
        return false;
    value = read;
    return true;
}

// The decimal separator of every locale, each once.
const std::vector<std::string>& everyDecimalSeparator()
{
    // Built on the first call and kept, because walking every locale is too much work to repeat
    // for each amount. The "." comes first and so is tried before the others.
    static const std::vector<std::string> separators = [] {
        std::vector<std::string> out{"."};
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const std::string sep = locale.decimalPoint().toStdString();
            if (!sep.empty() && std::find(out.begin(), out.end(), sep) == out.end())
                out.push_back(sep);
        }
        return out;
    }();
    return separators;
}

} // namespace

// The given separator has priority, and the others are tried only when it fails: "12,5" is refused
// with "." and then read as 12.5 with ",".
bool ReadStoredAmount(const std::string& text, double& value, const std::string& decimalSeparator)
{
    if (readNumber(text, decimalSeparator, value))
        return true;
    for (const std::string& sep : everyDecimalSeparator())
        if (sep != decimalSeparator && readNumber(text, sep, value))
            return true;
    return false;
}

bool ReadStoredAmount(const std::string& text, double& value)
{
    return ReadStoredAmount(text, value, LocaleDecimalSeparator());
}
