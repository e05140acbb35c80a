/*
 * Builds the command-line arguments that turn an exported page into an e-book, and rewrites parts
 * of the page's HTML. QuickConvertArguments joins the paths, the escaped authors and the contents
 * arguments into one list, with cover and summary for EPUB only. The two HTML passes each take a
 * whole page and return a changed copy, so neither depends on the other having run.
 */
#include "markup/EbookConvert.h"

#include "core/TextRoutines.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace markup {

// Any kind not listed falls back to the EPUB key.
const char* EbookChapterFlag(int kind)
{
    switch (kind) {
    case ebMOBI: return "ExportWhen_Mobi";
    case ebAZW3: return "ExportWhen_AZW3";
    case ebPDF: return "ExportWhen_PDF";
    default: return "ExportWhen_EPUB";
    }
}

std::vector<std::string> ContentsArguments()
{
    return {"--level1-toc=//h:h1[@class='chapter']/@title", "--max-toc-links=0"};
}

// Doubled so that an ampersand within a name isn't read as the separator between two authors:
// "Smith & Sons" becomes "Smith && Sons".
std::string ConverterAuthors(const std::string& author) { return ReplaceAll(author, "&", "&&"); }

std::vector<std::string> QuickConvertArguments(const std::string& page, const std::string& target, int kind,
                                               const TQuickEbookMeta& meta)
{
    std::vector<std::string> args{page, target, "--authors=" + ConverterAuthors(meta.Author), "--publisher=" + meta.Publisher,
                                  "--book-producer=Quillaro"};
    const std::vector<std::string> contents = ContentsArguments();
    args.insert(args.end(), contents.begin(), contents.end());
    if (kind == ebEPUB) {
        args.push_back("--no-default-epub-cover");
        args.push_back("--comments=" + meta.Summary);
        // A cover path that no longer exists is left out.
        if (!meta.Cover.empty() && QFileInfo::exists(QString::fromStdString(meta.Cover)))
            args.push_back("--cover=" + meta.Cover);
    }
    return args;
}

std::string CurlyQuotesToReferences(const std::string& html)
{
    std::string out;
    out.reserve(html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        // U+2018, U+2019, U+201C and U+201D are E2 80 98/99/9C/9D.
        if (i + 2 < html.size() && static_cast<unsigned char>(html[i]) == 0xE2 &&
            static_cast<unsigned char>(html[i + 1]) == 0x80) {
            const unsigned char c = static_cast<unsigned char>(html[i + 2]);
            if (c == 0x98 || c == 0x99 || c == 0x9C || c == 0x9D) {
                // For the last byte 0x98 this is 0x2000 + 0x18 = 8216, so "&#8216;".
                out += "&#" + std::to_string(0x2000 + c - 0x80) + ";";
                // Skips two bytes; the loop's own step skips the third.
                i += 2;
                continue;
            }
        }
        out += html[i];
    }
    return out;
}

std::string RuleWidthsAsStyle(const std::string& html)
{
    static const QRegularExpression rule(QStringLiteral("<hr\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression width(QStringLiteral("\\swidth\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString in = QString::fromStdString(html);
    QString out;
    qsizetype from = 0;
    for (auto it = rule.globalMatch(in); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        out += in.mid(from, tag.capturedStart() - from);
        QString t = tag.captured();
        const bool styled = t.contains(QLatin1String("style="), Qt::CaseInsensitive);
        // A rule that already has a style stays unchanged, as a second style attribute would be
        // ignored.
        if (const QRegularExpressionMatch w = width.match(t); w.hasMatch() && !styled) {
            // Only one of the three quoting forms can match; the other captures are empty.
            QString value = w.captured(2) + w.captured(3) + w.captured(4);
            bool number = false;
            value.toInt(&number);
            // A bare "50" becomes "50px", while "50%" isn't a number and stays.
            if (number)
                value += QStringLiteral("px");
            t.replace(w.capturedStart(), w.capturedLength(), QStringLiteral(" style=\"width:") + value + QLatin1Char('"'));
        }
        out += t;
        from = tag.capturedEnd();
    }
    out += in.mid(from);
    return out.toStdString();
}

} // namespace markup
