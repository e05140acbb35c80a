// The chapter file and the chapter manager's exports of checked chapters.
#include "ChapterCommandsSupport.h"

#include "window/uWarning.h"
#include "chapters/ChapterFile.h"
#include "work/ChapterStore.h"
#include "chapters/uDLGChapter.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"

#include <QCheckBox>
#include <QDir>
#include <QMenu>

namespace {

namespace mc = managercol;

TStrings numbered(const TBigIniFile& doc, const std::string& section)
{
    TStrings items;
    doc.ReadNumberedList(section, items);
    return items;
}

// The braces belong to the section name: the record sits under the id itself, the text under the
// id plus _Content and the notes under the id plus _Notes.
const std::string kId = "{C0000000-0000-0000-0000-00000000000C}";

} // namespace

// Works on plain ini documents, without a window. WriteChapterFile copies the record from the
// section named by the id into fixed section names, so a chapter file can be read without knowing
// the id first. Keys the record lacks must come out with their defaults.
TEST(ChapterFile, CarriesRecordPlanNotesAndTextWithDefaultsForMissingKeys)
{
    const QString work = testenv::writeFile(
        QStringLiteral("w.quil"),
        QByteArray::fromStdString("[" + kId + "]\r\nTitle=Storm\r\nStatus=2\r\nViewpoint={V}\r\nPosted=1\r\n"
                                  "Export_WriteBreak=0\r\nDateUpdated=01/02/2024\r\n[" +
                                  kId + "_Content]\r\nCount=2\r\n1=Rain [b]hard[/b].\r\n2=\r\n[" + kId +
                                  "_Notes]\r\nCount=1\r\n1=check tides\r\n"));
    const TBigIniFile project(S(work));
    const std::string file = p(QStringLiteral("Storm.vekChap"));
    const QDateTime now = testenv::clock().now();
    ASSERT_TRUE(WriteChapterFile(project, kId, file, now));

    const TBigIniFile chap(file);
    TStrings sections;
    chap.ReadSections(sections);
    EXPECT_EQ(sections, (TStrings{"Chapter", "Chapter_Plan", "Chapter_Notes", "Chapter_Content"}));
    TStrings keys;
    chap.ReadSection("Chapter", keys);
    // Stops the test on a wrong count, because front and back of an empty list are undefined.
    ASSERT_EQ(keys.size(), 45u);
    EXPECT_EQ(keys.front(), "GUID");
    EXPECT_EQ(keys.back(), "OutWith");
    EXPECT_EQ(chap.ReadString("Chapter", "GUID", ""), kId);
    EXPECT_EQ(chap.ReadString("Chapter", "Title", ""), "Storm");
    EXPECT_EQ(chap.ReadString("Chapter", "Status", ""), "2");
    // Zoom and Export_ForceRaw are not in the record and show their defaults. Export_WriteBreak
    // is, and its stored 0 must not be taken for a missing key.
    EXPECT_EQ(chap.ReadString("Chapter", "Zoom", ""), "1.0");
    EXPECT_EQ(chap.ReadString("Chapter", "Export_ForceRaw", ""), "1");
    EXPECT_EQ(chap.ReadString("Chapter", "Export_WriteBreak", ""), "0");
    EXPECT_EQ(chap.ReadString("Chapter", "DateUpdated", ""), "01/02/2024");
    EXPECT_EQ(chap.ReadString("Chapter", "DateCreated", ""), platform::shortDateFormat().toText(now.date()));
    // The fallback tells a missing key from an empty one: Viewpoint is not in the file at all,
    // while PlanGUID further down is there with an empty value.
    EXPECT_EQ(chap.ReadString("Chapter", "Viewpoint", "absent"), "absent") << "not carried";
    EXPECT_EQ(chap.ReadString("Chapter", "Posted", "absent"), "absent");
    EXPECT_EQ(chap.ReadString("Chapter_Plan", "Count", ""), "0");
    EXPECT_EQ(chap.ReadString("Chapter_Plan", "PlanGUID", "absent"), "");
    EXPECT_EQ(numbered(chap, "Chapter_Notes"), TStrings{"check tides"});
    EXPECT_EQ(numbered(chap, "Chapter_Content"), (TStrings{"Rain [b]hard[/b].", ""}));
}

// Exports three lines and then one into the same file. The lists are replaced as a whole, but the
// file is not started afresh, or the section Extra would be lost.
TEST(ChapterFile, SecondExportReplacesListsAndKeepsForeignSections)
{
    const QString work = testenv::writeFile(
        QStringLiteral("w.quil"), QByteArray::fromStdString("[" + kId + "]\r\nTitle=Storm\r\n[" + kId +
                                                            "_Content]\r\nCount=3\r\n1=a\r\n2=b\r\n3=c\r\n"));
    const std::string file = p(QStringLiteral("Storm.vekChap"));
    {
        const TBigIniFile project(S(work));
        ASSERT_TRUE(WriteChapterFile(project, kId, file, testenv::clock().now()));
    }
    {
        TBigIniFile edit(file);
        edit.WriteString("Extra", "Kept", "yes");
        edit.UpdateFile();
    }
    TBigIniFile project(S(work));
    // Changed in the object with no UpdateFile after it; the export takes its lines from the
    // document it is handed.
    project.WriteNumberedList(kId + "_Content", {"only"});
    ASSERT_TRUE(WriteChapterFile(project, kId, file, testenv::clock().now()));
    const TBigIniFile chap(file);
    EXPECT_EQ(numbered(chap, "Chapter_Content"), TStrings{"only"});
    EXPECT_EQ(chap.ReadString("Chapter_Content", "2", "gone"), "gone");
    EXPECT_EQ(chap.ReadString("Extra", "Kept", ""), "yes");
}

// The action opens the chapter manager as a modal dialog, and the scripted answer runs the lambda
// inside it. The export's own dialogs open while that lambda is running, so their answers are
// queued from within it, in the order they will be asked for.
TEST(ChapterFile, ManagerExportsCheckedChaptersNamedByTheirRowCaption)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    s.w.prefs().Settings.AutoOpenOnExport = false;
    const QString folder = testenv::path(QStringLiteral("Out"));
    QDir().mkpath(folder);
    // Ticks the box only when the dialog is the versions warning. On another dialog the cast gives
    // null and the answer is a bare 1, so the VersionWarn check at the end would fail.
    auto dontShowAgain = [](platform::ModalRequest& req) {
        if (auto* box = qobject_cast<TfrmDLGWarning*>(req.dialog))
            box->chkNotAgain->setChecked(true);
        return platform::ModalAnswer{1, QString()};
    };
    answers.then(inDialog<TfrmDLGChapter>(
        [&](TfrmDLGChapter& d) {
            d.lvProject->topLevelItem(0)->setCheckState(0, Qt::Checked);
            d.lvProject->topLevelItem(2)->setCheckState(0, Qt::Checked);
            d.lvProject->topLevelItem(1)->setCheckState(0, Qt::Checked);
            // Only the table's cells change, not the work's records. The path parts of
            // ../../Escape are dropped, leaving Escape.vekChap; "Finale: the end?" loses its colon
            // and question mark.
            d.lvProject->topLevelItem(1)->setText(mc::Title, QStringLiteral("../../Escape"));
            d.lvProject->topLevelItem(2)->setText(mc::Title, QStringLiteral("Finale: the end?"));
            // One answer for each dialog in turn: the versions warning, the folder, the closing
            // notice.
            answers.then(dontShowAgain).then(1, folder).then(1);
            d.popExportMenu->findChild<QAction*>(QStringLiteral("mnuExportToVekChap"))->trigger();
            answers.then(1, folder).then(1); // no versions notice the second time
            // Runs the same export again by a direct call. It writes the same three names, so the
            // folder still holds three files afterwards.
            d.mnuExportToVekChapClick();
        },
        0));
    s.trigger("actContentMulti");
    EXPECT_TRUE(answers.allAnswered());

    // Hidden files are listed too, so a name left with leading dots would show up.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("Chapter 1.vekChap"), QStringLiteral("Escape.vekChap"),
                                  QStringLiteral("Finale the end.vekChap")}))
        << "a title never leads out of the chosen folder";
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/../../Escape.vekChap")));
    EXPECT_EQ(TBigIniFile(S(folder) + "/Finale the end.vekChap").ReadString("Chapter", "Title", ""), "Chapter 3")
        << "the record is the work's; only the name comes from the table";
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("3 Chapters Exported to .vekChap Files!\n\rTo Directory (") +
                                         folder + QStringLiteral("/)")));
    EXPECT_TRUE(s.reread().ReadBool("Messages", "VersionWarn", false));
    EXPECT_EQ(s.w.work().ProjectExportDir, S(folder) + "/");
}

// A raw export copies the stored text with its tags and line ends untouched. It also writes to the
// work: the exported chapter gets a count and a date.
TEST(ChapterFile, RawExportWritesStoreTextAndStampsTheChapter)
{
    ScriptedAnswerer answers;
    LoadedStudio s(2);
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.work().Chapters->SetChapterText(chapterId(2), "Line [i]one[/i]\r\nLine two\r\n");
    const QString folder = testenv::path(QStringLiteral("Out"));
    QDir().mkpath(folder);
    // The old file has 35 bytes and the new text 27, so a write that did not truncate would leave
    // the last 8 behind.
    testenv::writeFile(QStringLiteral("Out/Chapter 2.txt"), "old and longer content that must go");
    answers.then(inDialog<TfrmDLGChapter>(
        [&](TfrmDLGChapter& d) {
            d.lvProject->topLevelItem(1)->setCheckState(0, Qt::Checked);
            answers.then(1, folder).then(1);
            d.mnuExportToRawClick();
        },
        0));
    s.trigger("actContentMulti");
    EXPECT_EQ(testenv::readFile(folder + QStringLiteral("/Chapter 2.txt")), "Line [i]one[/i]\r\nLine two\r\n");
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadInteger(chapterId(2), "ExportCount", 0), 1);
    EXPECT_FALSE(doc.ReadString(chapterId(2), "DateLastExported", "").empty());
    // The fallback shows that no key was written for the unchecked chapter, not even a 0.
    EXPECT_EQ(doc.ReadString(chapterId(1), "ExportCount", "none"), "none");
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Exported (1) Raw Content Text Files to: \n") + folder +
                                         QStringLiteral("/")));
}

// Runs four converting exports over the same two chapters in one visit to the manager. Chapter 2
// has tags, a footnote and a note to convert; chapter 3 is forced raw, and its HTML page must keep
// the tags as typed.
TEST(ChapterFile, ManagerConvertedExportsWriteOneFilePerCheckedChapter)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    s.w.prefs().Settings.AutoOpenOnExport = false;
    const TStrings two = {"[B]Bold[/B] [SPEECH]Hi[/SPEECH][FN01]", "[I]it[/I] /* note */"};
    // The text goes into both the ini section and the chapter store, so the outcome does not
    // depend on which copy an export reads.
    s.w.work().ProjectIni->WriteNumberedList(chapterId(2) + "_Content", two);
    // The keys count from 0 and the marks from 1: [FN01] in the text belongs to Footnote0 and
    // comes out as [1].
    s.w.work().ProjectIni->WriteString(chapterId(2), "Footnote0", "A [I]heron[/I].");
    s.w.work().Chapters->SetChapterText(chapterId(2), ChapterStore::JoinLines(two));
    s.w.work().ProjectIni->WriteNumberedList(chapterId(3) + "_Content", {"[B]raw[/B]"});
    s.w.work().Chapters->SetChapterText(chapterId(3), "[B]raw[/B]");
    s.w.work().ProjectIni->WriteString(chapterId(3), "Export_ForceRaw", "1");
    const struct {
        const char* action;
        const char* folder;
        const char* notice; // after the count
    } kinds[] = {
        {"mnuExportToHTML", "Html", ") HTML Content Files to: \n"},
        {"mnuExportToText", "Text", "] - Exported \"Plain Text Files\" to Directory ("},
        {"mnuExportToBBCode", "BB", "] file exported in BBCode Format to Plain Text Files.\n\rExported to Directory ("},
        {"mnuExportToMarkDown", "Md", "] file(s) exported to MarkDown files.\n\rExported to Directory ("},
    };
    // The folders are separate because the plain text and BBCode exports both write Chapter 2.txt
    // and would overwrite each other.
    for (const auto& k : kinds)
        QDir().mkpath(testenv::path(QLatin1String(k.folder)));
    answers.then(inDialog<TfrmDLGChapter>(
        [&](TfrmDLGChapter& d) {
            d.lvProject->topLevelItem(1)->setCheckState(0, Qt::Checked);
            d.lvProject->topLevelItem(2)->setCheckState(0, Qt::Checked);
            for (const auto& k : kinds) {
                answers.then(1, testenv::path(QLatin1String(k.folder))).then(1);
                QAction* a = d.popExportMenu->findChild<QAction*>(QLatin1String(k.action));
                // A failed ASSERT leaves only this lambda; the allAnswered assertion after the
                // dialog is what ends the test.
                ASSERT_TRUE(a && a->isEnabled()) << k.action;
                a->trigger();
            }
        },
        0));
    s.trigger("actContentMulti");
    ASSERT_TRUE(answers.allAnswered());
    for (const auto& k : kinds) {
        const QString folder = testenv::path(QLatin1String(k.folder)) + QLatin1Char('/');
        // HTML words its notice differently: it has "Exported (2)" and ends with the folder, while
        // the other three start with "[2]" and close a bracket after the folder.
        const bool countFirst = QLatin1String(k.action) == QLatin1String("mnuExportToHTML");
        const QString notice = (countFirst ? QStringLiteral("Exported (2") : QStringLiteral("[2")) +
                               QLatin1String(k.notice) + folder + (countFirst ? QString() : QStringLiteral(")"));
        EXPECT_TRUE(answers.texts().contains(notice)) << notice.toStdString();
    }

    const QByteArray page = testenv::readFile(testenv::path(QStringLiteral("Html/Chapter 2.html")));
    for (const char* part : {"<HEAD><TITLE>Chapter 2</TITLE>", "<h1 align=\"center\">Novel<BR>\r\nBy Ann Writer</H1>",
                             "<h1 class=\"chapter\">Chapter 2</h1>", "<B>Bold</B>", "</BODY>\r\n</HTML>\r\n"})
        EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
    EXPECT_TRUE(testenv::readFile(testenv::path(QStringLiteral("Html/Chapter 3.html"))).contains("[B]raw[/B]"))
        << "a chapter forced raw keeps its tags inside the page";

    const QByteArray text = testenv::readFile(testenv::path(QStringLiteral("Text/Chapter 2.txt")));
    // The note goes but the blank before it stays, which is why /it/ is followed by a space.
    EXPECT_TRUE(text.startsWith("*Bold* \"Hi\"[1]\r\n/it/ \r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[1] - A /heron/.")) << text.toStdString();
    const QByteArray bb = testenv::readFile(testenv::path(QStringLiteral("BB/Chapter 2.txt")));
    EXPECT_TRUE(bb.contains("[B]Bold[/B]")) << bb.toStdString();
    EXPECT_FALSE(bb.contains("note"));
    const QByteArray md = testenv::readFile(testenv::path(QStringLiteral("Md/Chapter 2.md")));
    EXPECT_TRUE(md.contains("Bold")) << md.toStdString();
    EXPECT_FALSE(md.contains("[B]"));
    EXPECT_TRUE(md.endsWith("\r\n"));
    // Italics stay; the mark is a Markdown footnote and the list defines it.
    EXPECT_TRUE(md.contains("\r\n\r\n*it*")) << md.toStdString();
    EXPECT_TRUE(md.contains("\"Hi\"[^1]\r\n")) << md.toStdString();
    EXPECT_TRUE(md.contains("\r\n\r\n[^1]: A *heron*.\r\n")) << md.toStdString();

    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadInteger(chapterId(2), "ExportCount", 0), 4) << "each export stamps the chapter";
    EXPECT_EQ(doc.ReadString(chapterId(1), "ExportCount", "none"), "none");
}
