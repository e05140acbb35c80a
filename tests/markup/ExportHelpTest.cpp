// The help page on exports promises only the exports the program's menus hold, in the reach they
// have there.
#include "testpaths.h"

#include "harness/TestEnv.h"
#include "window/MainActionTable.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

// Gathers the captions of the actions whose category is exactly "Export". Each '&' is taken out,
// since a mnemonic mark inside a word would hide it from the searches below: "H&TML" becomes
// "HTML".
QStringList exportCaptions()
{
    QStringList captions;
    for (const TActionDef& a : MainActionDefs())
        if (QLatin1String(a.category) == QLatin1String("Export"))
            captions << QString::fromUtf8(a.caption).remove(QLatin1Char('&'));
    return captions;
}

} // namespace

TEST(ExportHelp, NamesOnlyTheExportsTheMenusHold)
{
    const QString page = QString::fromUtf8(testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/Help/exports.html")));
    ASSERT_FALSE(page.isEmpty());
    const QStringList captions = exportCaptions();
    // A caption counts when the word stands anywhere in it, in any letter case, so "MarkDown" also
    // finds "Markdown". An empty result means no export command carries the word.
    const auto commandsNaming = [&captions](const QString& word) {
        return captions.filter(word, Qt::CaseInsensitive);
    };

    // Each format of the table, and the words an export command of that format carries.
    const std::map<QString, QStringList> formats = {
        {QStringLiteral("Plain text"), {QStringLiteral("Text")}},
        {QStringLiteral("HTML"), {QStringLiteral("HTML")}},
        {QStringLiteral("EPUB, MOBI, AZW3, PDF"),
         {QStringLiteral("ePub"), QStringLiteral("MOBI"), QStringLiteral("AZW3"), QStringLiteral("PDF")}},
        {QStringLiteral("Custom tags"), {QStringLiteral("Custom Tag")}},
        {QStringLiteral("CTD"), {QStringLiteral("CTD")}},
        {QStringLiteral("BBCode, Markdown"), {QStringLiteral("BBCode"), QStringLiteral("MarkDown")}},
    };
    // The lazy second group ends at the first closing cell and row, and the dot option lets a
    // description run over several lines. The tags must follow each other without blanks, or the
    // row is not seen.
    const QRegularExpression row(QStringLiteral("<tr><td><b>([^<]*)</b></td><td>(.*?)</td></tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    int rows = 0;
    for (auto it = row.globalMatch(page); it.hasNext(); ++rows) {
        const QRegularExpressionMatch m = it.next();
        const QString format = m.captured(1);
        const auto known = formats.find(format);
        // This has to stop the test, because the loop below reads through the iterator, which must
        // not be end().
        ASSERT_NE(known, formats.end()) << "the help names an export the menus do not hold: " << format.toStdString();
        for (const QString& word : known->second)
            EXPECT_FALSE(commandsNaming(word).isEmpty()) << word.toStdString();
    }
    // The lookup above catches only formats the map lacks. The count catches a row that was
    // dropped or whose markup no longer fits the pattern: five rows against six entries fail.
    EXPECT_EQ(rows, static_cast<int>(formats.size()));

    // No command writes RTF, and the page says so rather than offering it.
    EXPECT_TRUE(commandsNaming(QStringLiteral("RTF")).isEmpty());
    // Needs its own check, as a "Rich Text" caption would also satisfy the word "Text" of the
    // plain text row.
    EXPECT_TRUE(commandsNaming(QStringLiteral("Rich Text")).isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral("There is no RTF export")));
    const QString contents = QString::fromUtf8(testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/Help/index.html")));
    // The capture ends at the first ';' or '<', so only the list directly after the link is
    // examined, and RTF may still be mentioned behind a semicolon.
    const QRegularExpressionMatch entry =
        QRegularExpression(QStringLiteral("<a href=\"exports.html\">Exports</a>: ([^;<]*)")).match(contents);
    // Without a match the capture would be empty, and the RTF check below would pass having looked
    // at nothing.
    ASSERT_TRUE(entry.hasMatch());
    EXPECT_FALSE(entry.captured(1).contains(QStringLiteral("RTF"))) << "the contents list exports: " << entry.captured(1).toStdString();

    // BBCode and Markdown are the current chapter to the clipboard, and the page says that.
    for (const QString& word : {QStringLiteral("BBCode"), QStringLiteral("MarkDown")})
        for (const QString& caption : commandsNaming(word))
            EXPECT_TRUE(caption.startsWith(QStringLiteral("Chapter - ")) && caption.endsWith(QStringLiteral("(Clipboard)")))
                << caption.toStdString();
    const QRegularExpressionMatch posts =
        QRegularExpression(QStringLiteral("<b>BBCode, Markdown</b></td><td>(.*?)</td>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(page);
    ASSERT_TRUE(posts.hasMatch());
    // Unlike the caption search, this comparison minds letter case: the description must have both
    // phrases in lower case.
    EXPECT_TRUE(posts.captured(1).contains(QStringLiteral("current chapter")));
    EXPECT_TRUE(posts.captured(1).contains(QStringLiteral("clipboard")));
}
