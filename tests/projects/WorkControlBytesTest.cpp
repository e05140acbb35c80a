// Control bytes in a work's file: those an import let into a chapter's text are dropped as the work
// opens, and the chapters that held them named; a file that holds them anywhere else is no work.
#include "projects/WorkFile.h"

#include "WorkFileTestSupport.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool holdsControlBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f';
    });
}

} // namespace

// A work an earlier import left a vertical tab, a NUL and a DOS end mark in: it opens whole (the
// end mark ends nothing), the chapter's text without them and its line broken at the vertical tab,
// the chapter named and the work changed; the save writes it clean and the next open is quiet.
TEST(WorkControlBytes, AChapterHoldingThemOpensWithoutThemAndSaysWhich)
{
    TSettings settings = folders();
    const QByteArray line = "2=[SCENE]Dawn on the pier[/SCENE]";
    QByteArray bytes = golden();
    ASSERT_TRUE(bytes.contains(line));
    bytes.replace(line, QByteArray("2=[SCENE]Dawn\x0Bon the") + QByteArray(1, '\0') + " pier[/SCENE]\x1A");
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), bytes);

    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    EXPECT_EQ(opened.ControlsDropped, std::vector<std::string>{"Chapter 01 The Harbour"});
    EXPECT_EQ(opened.OtherRecordsWithControls, 0);
    EXPECT_NE(ControlsDroppedNote(opened).find("\"Chapter 01 The Harbour\""), std::string::npos)
        << ControlsDroppedNote(opened);
    EXPECT_TRUE(work.IsModified()) << "what the open dropped is the work's to save";
    EXPECT_EQ(testenv::readFile(file), bytes) << "opening writes nothing";
    // Every write of the work writes it without them: the file as it was is kept, and the note says where.
    const QString kept = testenv::path(QStringLiteral("Works/Harbour - With Control Characters.quil"));
    EXPECT_EQ(opened.KeptAsFound, S(kept));
    EXPECT_EQ(testenv::readFile(kept), bytes);
    EXPECT_NE(ControlsDroppedNote(opened).find("The file as it was is kept as " + S(kept)), std::string::npos)
        << ControlsDroppedNote(opened);

    const std::vector<std::string>* lines = work.Chapters->GetChapterLines("{GUID-3}");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 16u);
    EXPECT_EQ((*lines)[1], "[SCENE]Dawn");
    EXPECT_EQ((*lines)[2], "on the pier[/SCENE]");
    EXPECT_EQ((*lines)[3].rfind("[SPEECH]", 0), 0u) << "the text after the end mark is still there";
    TStrings next;
    work.ProjectIni->ReadNumberedList("{GUID-4}_Content", next);
    EXPECT_EQ(next.size(), 17u) << "so is every section after it";

    ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
    const QByteArray saved = testenv::readFile(file);
    EXPECT_FALSE(holdsControlBytes(saved));
    EXPECT_TRUE(saved.contains("2=[SCENE]Dawn\r\n3=on the pier[/SCENE]\r\n"));

    TOpenWork again;
    TWorkOpened reopened;
    ASSERT_TRUE(OpenWorkFile(again, settings, S(file), &why, &reopened)) << why;
    EXPECT_TRUE(reopened.ControlsDropped.empty());
    EXPECT_EQ(ControlsDroppedNote(reopened), "");
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(*again.Chapters->GetChapterLines("{GUID-3}"), *lines);
    EXPECT_EQ(testenv::readFile(kept), bytes) << "the kept copy stays as it was";
}

// The values the work takes from its file as it opens (the last search and replacement, the folders)
// are taken without the control bytes the open dropped: the next save writes none of them back.
TEST(WorkControlBytes, NoneTheOpenDroppedComesBackAtTheSave)
{
    TSettings settings = folders();
    QByteArray bytes = golden();
    const QByteArray home = testenv::home().toUtf8();
    for (const auto& [from, to] : std::vector<std::pair<QByteArray, QByteArray>>{
             {"LastSearch=\r\n", "LastSearch=har\x01" "bour\r\n"},
             {"LastReplace=\r\n", "LastReplace=\x1B" "port\r\n"},
             {"LastCTFile=\r\n", "LastCTFile=notes\x1F.ctd\r\n"},
             {"LastExportDir=" + home + "/Exports/", "LastExportDir=" + home + "/Exp\x02orts/"},
             {"BackUpDir=" + home + "/Backups/", "BackUpDir=" + home + "/Back\x1Aups/"}}) {
        ASSERT_TRUE(bytes.contains(from)) << from.toStdString();
        bytes.replace(from, to);
    }
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), bytes);

    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    EXPECT_EQ(opened.OtherRecordsWithControls, 2) << ControlsDroppedNote(opened);
    EXPECT_EQ(work.LastSearch, "harbour");
    EXPECT_EQ(work.LastReplace, "port");
    EXPECT_EQ(work.LastCTFile, "notes.ctd");
    EXPECT_EQ(work.ProjectExportDir, S(testenv::path(QStringLiteral("Exports/"))));
    EXPECT_EQ(work.ProjectBackupDir, S(testenv::path(QStringLiteral("Backups/"))));

    ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
    const QByteArray saved = testenv::readFile(file);
    EXPECT_FALSE(holdsControlBytes(saved)) << saved.toStdString();
    EXPECT_TRUE(saved.contains("LastSearch=harbour\r\n"));
    EXPECT_TRUE(saved.contains("LastExportDir=" + home + "/Exports/\r\n"));
}

// Control bytes before the first section or on a line that is no key and value are a binary file's:
// such a file is refused, and nothing is written; in a key or a section's name they keep a work from
// opening, and the refusal names the line and what it holds; in a value they are an import's, and the
// section is named, unless the value is one the work is built on (a count, an entry of a list of
// records, a value naming a record): dropping the byte there would lose a chapter, so the work is
// refused as it is.
TEST(WorkControlBytes, OnlyAValueMayHoldThemAndNotOneTheWorkIsBuiltOn)
{
    const QByteArray nul(1, '\0');
    const auto utf16 = [](const QByteArray& ascii) {
        QByteArray bytes("\xFF\xFE");
        for (const char c : ascii)
            bytes += c, bytes += '\0';
        return bytes;
    };
    enum Outcome { Opens, Binary, BuiltOn, InName };
    const struct {
        const char* what;
        QByteArray bytes;
        Outcome outcome;
        std::vector<std::string> stray; // where it opens
    } cases[] = {
        {"in a chapter's line", "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}_Content]\r\nCount=1\r\n1=a" + nul + "b\r\n\r\n",
         Opens, {"{C}_Content"}},
        {"in a record's value", "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nTitle=A\x01title\r\nEnd=\x1A\r\n\r\n", Opens, {"Project"}},
        {"in a value like a GUID that names nothing",
         "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nNote={not a\x01 record}\r\n\r\n", Opens, {"Project"}},
        {"before the first section", "\x01\x02[ChapterList]\r\nCount=0\r\n\r\n", Binary, {}},
        {"in a key", "[ChapterList]\r\nCo\x01unt=0\r\n\r\n", InName, {}},
        {"a vertical tab in a key", "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nTi\x0Btle=A\r\n\r\n", InName, {}},
        {"in a section's name", "[Chapter\x01List]\r\nCount=0\r\n\r\n", InName, {}},
        {"on a line without a key", "[Project]\r\nCurrentChapter=0\r\n" + nul + "\x01\x02PK\x03\x04", Binary, {}},
        {"in a value before any section", "Title=\x01\r\n[ChapterList]\r\nCount=0\r\n\r\n", Binary, {}},
        {"a picture", "\x89PNG\r\n\x1A\n" + nul + nul + nul + "\rIHDR", Binary, {}},
        // Read as its text, its control characters where they would stand in UTF-8.
        {"a work saved as UTF-16", utf16("[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nTitle=A\x01title\r\n\r\n"), Opens,
         {"Project"}},
        {"in a chapter's count", "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}_Content]\r\nCount=2\x0B\r\n1=a\r\n2=b\r\n\r\n",
         BuiltOn, {}},
        {"in the count of the chapter list", "[ChapterList]\r\nCount=\x01" "1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=A\r\n\r\n", BuiltOn, {}},
        {"in a GUID of the chapter list", "[ChapterList]\r\nCount=1\r\n1={C" + nul + "}\r\n\r\n[{C}]\r\nTitle=A\r\n\r\n", BuiltOn, {}},
        {"in an entry of an element list",
         "[ChapterList]\r\nCount=0\r\n\r\n[CharacterList]\r\nCount=1\r\n1=Ann\x1A\r\n\r\n[Ann]\r\nName=Ann\r\n\r\n", BuiltOn, {}},
        {"in a favourite", "[ChapterList]\r\nCount=0\r\n\r\n[Favorites]\r\nCount=1\r\n1=\x02x\r\n\r\n", BuiltOn, {}},
        {"in a binned chapter", "[ChapterList]\r\nCount=0\r\n\r\n[RecycleBin]\r\nCount=1\r\n1={B}\x0B\r\n\r\n", BuiltOn, {}},
        {"in a value naming a record",
         "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=A\r\n\r\n[{C}_Plan]\r\nPlanGUID={\x01P}\r\n\r\n[{P}]\r\nTitle=B\r\n\r\n",
         BuiltOn, {}},
        {"in a GUID", "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nLink={6C1E2A54-3B7D-4F0A-9E21-\x01" "5A8C0D7B1F01}\r\n\r\n",
         BuiltOn, {}},
    };
    TSettings settings = folders();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Works/Case.quil"), c.bytes);
        const TWorkBytes checked = CheckWorkBytes(S(file));
        EXPECT_EQ(checked.StrayIn, c.stray);
        if (c.outcome == Opens) {
            EXPECT_EQ(checked.Why, "");
            continue;
        }
        if (c.outcome == Binary)
            EXPECT_EQ(checked.Why, "The file holds binary data and is not a Quillaro work.");
        else if (c.outcome == InName)
            EXPECT_TRUE(checked.Why.rfind("Line ", 0) == 0 && checked.Why.find(" holds a control character in ") != std::string::npos &&
                        (checked.Why.find("<0x01>") != std::string::npos || checked.Why.find("<0x0B>") != std::string::npos))
                << checked.Why;
        else
            EXPECT_EQ(checked.Why.rfind("A control character, which is no text, stands in the value of \"", 0), 0u)
                << checked.Why;
        EXPECT_EQ(checked.Damaged, c.outcome == BuiltOn || c.outcome == InName);
        TOpenWork work;
        std::string why;
        EXPECT_FALSE(OpenWorkFile(work, settings, S(file), &why));
        EXPECT_EQ(why, checked.Why);
        EXPECT_EQ(testenv::readFile(file), c.bytes) << "nothing written";
    }
}
