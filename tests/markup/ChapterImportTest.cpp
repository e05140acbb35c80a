// Outside documents, chapter files and compressed text documents read into an open work that no
// window shows: the records and texts are those the import commands leave.
#include "markup/ChapterImport.h"
#include "markup/CtdFile.h"

#include "chapters/ChapterFile.h"
#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/uBigIni.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// An open work with an empty document of its own, as a new work's file before its first chapter.
struct PlainWork {
    TOpenWork work;
    // The file name is set first because the document is opened under it, and the folder is made
    // so that later writes have somewhere to land. Tests that open a second TBigIniFile on the
    // same name see what reached the disk, not what the open work holds in memory.
    PlainWork()
    {
        work.ProjectFileName = S(testenv::path(QStringLiteral("Works/Novel.quil")));
        QDir().mkpath(QFileInfo(Q(work.ProjectFileName)).absolutePath());
        work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
    }
    TBigIniFile& doc() { return *work.ProjectIni; }
    // Sorted, so that a comparison doesn't depend on the order in which records were added; the
    // expected list must be sorted too.
    TStrings sections() const
    {
        TStrings names;
        work.ProjectIni->ReadSections(names);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the names of all the keys, so comparing with a one-item list also shows that no other
    // key was written.
    TStrings keys(const std::string& section) const
    {
        TStrings names;
        work.ProjectIni->ReadSection(section, names);
        return names;
    }
    // Reads from the chapter store, not from the document: an imported chapter can have its text
    // here while the document has no content section for it yet.
    TStrings text(const std::string& guid) const { return TextLines(work.Chapters->GetChapterText(guid)); }
};

// Takes off the last suffix alone: "Storm.html" gives "Storm", and "a.b.txt" would give "a.b".
std::string fileTitle(const QString& file) { return S(QFileInfo(file).completeBaseName()); }

// A chapter file as the chapter manager writes it.
QString chapterFile(const QString& name, const std::string& guid, const std::string& title, const TStrings& content)
{
    const QString path = testenv::path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    TBigIniFile f(S(path));
    // An empty id leaves the key out altogether, which is not the same as a key with an empty
    // value. The id is written unchecked, so a test can plant one that is no GUID.
    if (!guid.empty())
        f.WriteString("Chapter", "GUID", guid);
    f.WriteString("Chapter", "Title", title);
    f.WriteNumberedList("Chapter_Content", content);
    // The importer opens the path by itself, so the content must be on disk before the path is
    // returned.
    f.UpdateFile();
    return path;
}

} // namespace

// Each file goes through the three steps of an import: its bytes are read, turned into chapter
// text according to the kind, then added to the work under the file's title. All the cases share
// one work, so the last checks also see what the imports left there together.
TEST(ChapterImportIntoWork, EachDocumentBecomesAChapterWithItsTitleAndText)
{
    // The texts are those the New Chapter commands commit for the same files.
    struct Case {
        const char* name;
        QString file;
        TChapterImportKind kind;
        TStrings lines;                    // the whole text, when given
        std::vector<std::string> holds;    // else pieces of it
        std::vector<std::string> holdsNot; // and pieces it must not have
    };
    // A case with no `holds` is compared whole with `lines`. The empty file gives neither, so its
    // text must be an empty list, yet it still has to become a chapter with a title.
    const Case cases[] = {
        {"plain text", testenv::fixture(QStringLiteral("markup/newchapters/Arrival.txt")), TChapterImportKind::Text,
         {"The ship came in at dawn.", "[I]Nobody[/I] waited."}, {}, {}},
        {"an empty file", testenv::writeFile(QStringLiteral("Other/Empty.txt"), ""), TChapterImportKind::Text, {}, {}, {}},
        {"HTML", testenv::fixture(QStringLiteral("markup/newchapters/Storm.html")), TChapterImportKind::HTML, {},
         {"[B]Thunder[/B]", "[BREAK]", "Rain & wind > calm now."}, {"<p"}},
        {"rich text", testenv::fixture(QStringLiteral("markup/newchapters/Letter.rtf")), TChapterImportKind::RTF, {},
         {"Dear [B]friend[/B]"}, {}},
    };
    PlainWork s;
    std::vector<std::string> guids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> bytes = ReadImportFile(S(c.file));
        ASSERT_TRUE(bytes.has_value());
        // absolutePath() gives the folder without a closing slash, so one is added here.
        const std::string text = ImportedChapterText(c.kind, *bytes, S(QFileInfo(c.file).absolutePath()) + "/");
        const std::string guid = AddImportedChapter(s.work, fileTitle(c.file), text);
        ASSERT_TRUE(IsBracedGuid(guid)) << guid;
        guids.push_back(guid);
        EXPECT_EQ(s.keys(guid), TStrings{"Title"}) << "the record the command writes before the chapter is shown";
        EXPECT_EQ(s.doc().ReadString(guid, "Title", ""), fileTitle(c.file));
        const TStrings lines = s.text(guid);
        // Where pieces are given, `lines` is left empty and means nothing, so the whole comparison
        // must be skipped.
        if (c.holds.empty()) {
            EXPECT_EQ(lines, c.lines);
        }
        const std::string joined = s.work.Chapters->GetChapterText(guid);
        for (const std::string& piece : c.holds)
            EXPECT_NE(joined.find(piece), std::string::npos) << piece << "\n" << joined;
        for (const std::string& piece : c.holdsNot)
            EXPECT_EQ(joined.find(piece), std::string::npos) << piece << "\n" << joined;
    }
    // The ids are made during the import and come in no known order, so they are sorted as
    // sections() sorts its names.
    std::sort(guids.begin(), guids.end());
    // Equality also rules out a content section: after AddImportedChapter the text is in the
    // store, and the document has just the title record.
    EXPECT_EQ(s.sections(), guids) << "nothing but the new chapters' records";
    // No value means the path could not be read as a file. An empty file is different: it gives a
    // value with no bytes, as the second case above requires.
    EXPECT_EQ(ReadImportFile(S(testenv::path(QStringLiteral("Works")))), std::nullopt) << "a folder reads as nothing";
}

TEST(ChapterImportIntoWork, AnEditorDocumentBringsItsWordGoal)
{
    PlainWork s;
    const QString file = testenv::fixture(QStringLiteral("markup/newchapters/Draft.voskTXT"));
    bool asked = false;
    // The callback stands for the password question. It notes that it was called, so the test can
    // tell an unasked question from one answered with nothing.
    const TVoskEditDocument doc = ReadVoskEditChapter(S(file), [&asked] {
        asked = true;
        return std::string();
    });
    ASSERT_EQ(doc.status, TVoskEditDocument::Status::Read);
    EXPECT_FALSE(asked) << "no password for an open document";
    // The counter returns 0, so a goal worked out from the words would be 0 + 1000 = 1000. The
    // 1200 expected below can therefore come from nowhere but the document.
    const int goal = VoskEditWordGoal(doc, [](const std::string&) { return 0; });
    const std::string guid = AddImportedChapter(s.work, fileTitle(file), doc.text);
    ASSERT_TRUE(PutImportedWordGoal(s.work, guid, goal));
    EXPECT_EQ(s.text(guid), TStrings{"One draft line."}) << "the document's one line, no more";
    EXPECT_EQ(s.work.ChapterGoalValue, 1200);
    // Opened afresh from the file name, so the goal and the title must have been saved and not
    // just set in the open work.
    const TBigIniFile saved(s.work.ProjectFileName);
    EXPECT_EQ(saved.ReadInteger(guid, "WordGoal", 0), 1200);
    EXPECT_EQ(saved.ReadString(guid, "Title", ""), "Draft");

    // Without a goal of its own a chapter aims at its words and 1000 more.
    TVoskEditDocument bare;
    bare.text = "three small words";
    // The counter knows one text and answers -1 to any other. The result 3 + 1000 = 1003 shows
    // that the document's text reached it unchanged; another text would give 999.
    EXPECT_EQ(VoskEditWordGoal(bare, [](const std::string& t) { return t == "three small words" ? 3 : -1; }), 1003);
}

TEST(ChapterImportIntoWork, ChapterFilesBecomeNewChaptersOnceEach)
{
    PlainWork s;
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 30));
    const std::string kept = "{F00D0001-0000-0000-0000-000000000001}";
    const QString harbour = chapterFile(QStringLiteral("Harbour.vekChap"), kept, "Harbour", {"Gulls.", "Rope."});
    // The second argument is the list of chapter rows that the file's id is compared with. It is
    // empty here, so the id is free and the file keeps it.
    const TChapterFileImport first = ImportChapterFileAsNew(s.work, {}, S(harbour), now);
    ASSERT_EQ(first.result, TChapterFileImport::Result::Imported);
    EXPECT_EQ(first.guid, kept);
    EXPECT_EQ(first.title, "Harbour");
    EXPECT_TRUE(first.written);
    EXPECT_EQ(s.text(kept), (TStrings{"Gulls.", "Rope."}));
    // Checks `written` against the disk. Unlike AddImportedChapter, this import saves the text at
    // once, in the section named by the id with "_Content" added.
    const TBigIniFile saved(s.work.ProjectFileName);
    EXPECT_EQ(saved.ReadString(kept, "Title", ""), "Harbour");
    TStrings content;
    saved.ReadNumberedList(kept + "_Content", content);
    EXPECT_EQ(content, (TStrings{"Gulls.", "Rope."}));

    // Listed already (letter case ignored): nothing added, nothing written.
    TChapterRow row;
    // The same id as `kept` in small letters, so a plain string comparison would miss it and
    // import the chapter twice.
    row.GUID = "{f00d0001-0000-0000-0000-000000000001}";
    const QString again = chapterFile(QStringLiteral("again.vekChap"), kept, "Copy", {"x"});
    // Taken just before the call: an equal number afterwards shows that the refused import left
    // the open document alone.
    const std::uint64_t revision = s.doc().Revision();
    EXPECT_EQ(ImportChapterFileAsNew(s.work, {row}, S(again), now).result, TChapterFileImport::Result::AlreadyThere);
    EXPECT_EQ(s.doc().Revision(), revision);

    // An id that names a section of the work gets a fresh one; a folder is no chapter file.
    const QString hostile = chapterFile(QStringLiteral("hostile.vekChap"), "Properties", "Planted", {"Planted."});
    // Used as it stands, the id "Properties" would put the chapter's title into the work's own
    // properties. The new id must be a braced GUID, and the Properties section must still have no
    // title, so the read falls back to "none".
    const TChapterFileImport planted = ImportChapterFileAsNew(s.work, {row}, S(hostile), now);
    ASSERT_EQ(planted.result, TChapterFileImport::Result::Imported);
    EXPECT_TRUE(IsBracedGuid(planted.guid)) << planted.guid;
    EXPECT_EQ(s.doc().ReadString("Properties", "Title", "none"), "none");
    EXPECT_EQ(ImportChapterFileAsNew(s.work, {}, S(testenv::path(QStringLiteral("Works"))), now).result,
              TChapterFileImport::Result::NotAFile);

    // Over an existing chapter: the file's record and text, the chapter's own id.
    bool written = false;
    // The file still carries the id "Properties", which must not matter here: the record and text
    // go under `kept`. The lines returned are the new text, and `written` starts false, so the
    // call itself must set it.
    const TStrings over = ReplaceChapterFromFile(s.work, kept, TBigIniFile(S(hostile)), S(hostile), now, written);
    EXPECT_TRUE(written);
    EXPECT_EQ(over, TStrings{"Planted."});
    EXPECT_EQ(s.text(kept), TStrings{"Planted."});
    EXPECT_EQ(TBigIniFile(s.work.ProjectFileName).ReadString(kept, "Title", ""), "Planted");
}

TEST(ChapterImportIntoWork, CompressedTextDocumentGivesPropertiesAndChapters)
{
    // A list is a section with a Count and keys numbered from 1. Each name under Sections leads to
    // a section called Section_ plus that name. Shore counts two lines and the second is blank,
    // which tests that a blank last line is kept.
    const QString plain = testenv::writeFile(QStringLiteral("sea.ini"),
                                             "[Properties]\r\nGUIID={5EA00000-0000-0000-0000-000000000001}\r\n"
                                             "Title=Sea Book\r\nGenre=Sea Stories\r\nSubject=Tides\r\n"
                                             "[Properties_Notes]\r\nCount=1\r\n1=note one\r\n"
                                             "[Sections]\r\nCount=2\r\n1=Shore\r\n2=Deep\r\n"
                                             "[Section_Shore]\r\nCount=2\r\n1=Waves broke.\r\n2=\r\n"
                                             "[Section_Deep]\r\nCount=1\r\n1=Dark.\r\n");
    const std::string ctdFile = S(testenv::path(QStringLiteral("sea.ctd")));
    bool compressed = false;
    // Success is told through the flag, so it is checked before anything reads the archive.
    CompressFile(ctdFile, S(plain), &compressed);
    ASSERT_TRUE(compressed);

    const std::optional<TCtdDocument> ctd = ReadCtdDocument(ctdFile, "Ann Reed");
    ASSERT_TRUE(ctd.has_value());
    PlainWork s;
    TakeCtdProperties(s.work, *ctd);
    EXPECT_EQ(s.work.ProjectGUID, "{5EA00000-0000-0000-0000-000000000001}");
    const TBigIniFile saved(s.work.ProjectFileName);
    EXPECT_EQ(saved.ReadString("Properties", "Title", ""), "Sea Book");
    EXPECT_EQ(saved.ReadString("Properties", "Author", ""), "Ann Reed") << "the document has none: the writer's";
    // The document has no WWW key, so this value is the default that TakeCtdProperties fills in.
    EXPECT_EQ(saved.ReadString("Properties", "WWW", ""), "http://");
    // The document's Genre arrives under another key, SubCategory.
    EXPECT_EQ(saved.ReadString("Properties", "SubCategory", ""), "Sea Stories");
    // The fallback is "x", so an empty result means that the key was written with an empty value;
    // a missing key would give "x".
    EXPECT_EQ(saved.ReadString("Properties", "Summary", "x"), "") << "\"Summary\" comes after \"Subject\"";
    EXPECT_EQ(saved.ReadString("Properties", "Rating", ""), "K");
    TStrings notes;
    saved.ReadNumberedList("Properties_Notes", notes);
    EXPECT_EQ(notes, TStrings{"note one"});

    ASSERT_EQ(ctd->sections.size(), 2u);
    // Sections come in through the same call as single documents. Joining the lines and splitting
    // them again in text() must give the same list, the blank line that ends Shore included.
    for (const TCtdSection& section : ctd->sections) {
        const std::string guid = AddImportedChapter(s.work, section.name, ChapterStore::JoinLines(section.lines));
        EXPECT_EQ(s.doc().ReadString(guid, "Title", ""), section.name);
        EXPECT_EQ(s.text(guid), section.lines);
    }
    EXPECT_EQ(ctd->sections[0].lines, (TStrings{"Waves broke.", ""}));

    // A damaged document is said so (by the unpacking) and gives nothing.
    ScriptedAnswerer answers;
    // The reply must be queued before the call, because the failed unpacking shows a message that
    // waits for an answer.
    answers.then(1);
    EXPECT_EQ(ReadCtdDocument(S(testenv::writeFile(QStringLiteral("damaged.ctd"), "not compressed")), ""), std::nullopt);
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Unable to decompress file! - damaged.ctd"));
}

TEST(ChapterImportIntoWork, CompressedTextDocumentIsWrittenFromTheWorkAndItsRows)
{
    PlainWork s;
    s.doc().WriteString("Properties", "Title", "Tide Book");
    s.doc().WriteString("Properties", "Author", "Ann Reed");
    TChapterRows rows;
    // The three rows take different ways through the export: Dawn is expanded, Dusk is written as
    // it stands, and the last is not written. Their switches are set below, each in the chapter's
    // own section.
    for (const char* title : {"Dawn", "Dusk", "Left out"}) {
        TChapterRow row;
        row.Title = title;
        row.GUID = NewGUIDString();
        s.doc().WriteString(row.GUID, "Title", title);
        // The text ends with a line break, yet the list read back has two lines and no empty
        // third.
        s.work.Chapters->AddChapterSlot(row.GUID, std::string(title) + " text\r\nline two\r\n");
        rows.push_back(row);
    }
    s.doc().WriteBool(rows[1].GUID, "Export_DisableZiza", true);
    s.doc().WriteBool(rows[2].GUID, "ExportChapter", false);
    TCtdView view;
    // The chapter left out stands last, so row 1 and written section 1 are both Dusk, and
    // LastSection is expected to be 1.
    view.selectedRow = 1;
    view.selStart = 7;
    view.panelWidth = 250;
    // Collects the index given for each chapter written. The row left out must not be reported, so
    // 0 and 1 are expected and 2 is not.
    std::vector<int> heard;
    const std::string target = S(testenv::path(QStringLiteral("Exports/tide.ctd")));
    QDir().mkpath(testenv::path(QStringLiteral("Exports")));
    // The expansion callback puts the chapter's id before the text. That mark shows in the output
    // which chapters went through it, and with which id.
    const TCtdWriteResult result = WriteCtdDocument(
        s.work, rows, target, false, "", 0, view,
        [](const std::string& text, const std::string& guid) { return "<" + guid + ">" + text; },
        [&heard](int i) { heard.push_back(i); });
    ASSERT_TRUE(result.made);
    ASSERT_TRUE(result.written);
    // The export folder is remembered in the work with a closing slash.
    EXPECT_EQ(s.work.ProjectExportDir, S(testenv::path(QStringLiteral("Exports"))) + "/");
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    // The count starts from a missing key, read as 0. It rises for a chapter that was written and
    // stays at 0 for the one left out.
    EXPECT_EQ(s.doc().ReadInteger(rows[0].GUID, "ExportCount", 0), 1);
    EXPECT_EQ(s.doc().ReadInteger(rows[2].GUID, "ExportCount", 0), 0);

    // Gives the path of the unpacked copy, or an empty string on failure, so it is checked before
    // it is opened.
    const std::string unpacked = DecompressFile(target);
    ASSERT_FALSE(unpacked.empty());
    {
        // Lives in a block of its own, so the reader is gone before the unpacked file is removed
        // below.
        const TBigIniFile ctd(unpacked);
        const auto list = [&ctd](const std::string& section) {
            TStrings items;
            ctd.ReadNumberedList(section, items);
            return items;
        };
        EXPECT_EQ(list("Sections"), (TStrings{"Dawn", "Dusk"}));
        // The callback gets the chapter's whole text at once, so its mark stands before the first
        // line and not before "line two".
        EXPECT_EQ(list("Section_Dawn"), (TStrings{"<" + rows[0].GUID + ">Dawn text", "line two"}))
            << "the chapter's variables expanded";
        EXPECT_EQ(list("Section_Dusk"), (TStrings{"Dusk text", "line two"})) << "expansion switched off";
        EXPECT_EQ(ctd.ReadString("Properties", "Author", ""), "Ann Reed");
        // The two fallbacks differ on purpose: if the id were missing from both sections, "" and
        // "-" would not match and the check would fail.
        EXPECT_EQ(ctd.ReadString("Header", "GUIID", ""), ctd.ReadString("Properties", "GUIID", "-"));
        EXPECT_EQ(ctd.ReadInteger("Options", "LastSection", -1), 1);
        EXPECT_EQ(ctd.ReadInteger("Options", "LastPos", -1), 7);
        EXPECT_EQ(ctd.ReadInteger("Options", "PanelWidth", -1), 250);
    }
    // The unpacked copy stays on disk after DecompressFile returns, so the caller deletes it.
    QFile::remove(Q(unpacked));
}
