/*
 * Checks the ideas document at two levels: the functions that write and read one idea's section,
 * and the ideas window that loads, shows and saves a whole file. Most checks reopen the file with
 * a new TBigIniFile, so they see what was written to disk and not the window's memory. A file
 * changed behind the window has to be loaded again before the next save. Saves also leave copies
 * in the Backups folder, and loads feed the list of recent documents.
 */
#include "tools/IdeasDocument.h"
#include "tools/ToolsFront.h"
#include "tools/uIdeasManager.h"

#include "core/uBigIni.h"
#include "projects/ProjectsTestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

class IdeasDocumentTest : public ::testing::Test {
protected:
    Studio s;
    std::string doc = p(QStringLiteral("Ideas/My.qliDOC"));
    // Makes the folder of doc beforehand, as the first test writes there through TBigIniFile
    // without the window.
    void SetUp() override { QDir().mkpath(testenv::path("Ideas")); }
};

TEST_F(IdeasDocumentTest, AnIdeaIsWrittenInTheEditorsKeyOrderAndReadBack)
{
    TIdea idea;
    idea.IdeaComplete = true;
    idea.Status = "Working";
    idea.DateLive = "01/02/2025";
    idea.Title = "The Drowned Bell";
    idea.Tags = "SEA,BELL";
    idea.Notes = {"first", "second"};
    idea.Plot = {"act one"};
    idea.ForeColor = "clRed";
    idea.SeriesIndex = 3;
    idea.Author = "Jane";
    {
        // The writing document goes out of scope before the file is opened again, so the reads
        // below get their values from disk.
        TBigIniFile d(doc);
        WriteIdea(d, "{G}", idea);
        ASSERT_TRUE(d.UpdateFile());
    }
    TBigIniFile d(doc);
    TStrings keys;
    d.ReadSection("{G}", keys);
    // The order is part of the format. Fields not set above, such as Summary, still get a key, and
    // a text is stored as its count followed by lines numbered from 0: two notes give NotesCount,
    // NotesLine0 and NotesLine1.
    const TStrings expected = {"IdeaComplete", "Status", "DateLive", "Created", "Title", "Summary", "Category",
                               "SubCategory", "Tags", "RelatedURL", "Topic", "Series", "AssociatedFile",
                               "ForeColor", "BackColor", "SeriesIndex", "RelatedFandom", "NotesCount",
                               "NotesLine0", "NotesLine1", "PlotCount", "PlotLine0", "Completed", "Author"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(d.ReadString("{G}", "IdeaComplete", ""), "1");
    const TIdea back = ReadIdea(d, "{G}");
    EXPECT_EQ(back.Notes, idea.Notes);
    EXPECT_EQ(back.Plot, idea.Plot);
    EXPECT_EQ(back.Status, "Working");
    EXPECT_EQ(back.SeriesIndex, 3);
    EXPECT_EQ(back.ForeColor, "clRed");
    EXPECT_TRUE(back.IdeaComplete);
}

TEST_F(IdeasDocumentTest, LoadingAMissingDocumentCreatesItWithOnlyItsHeader)
{
    TfrmIdeasManager w(s.w.tools().windowLinks());
    w.LoadIdeasFile(doc);
    EXPECT_EQ(w.lvIdeas->topLevelItemCount(), 0);
    TStrings sections;
    TBigIniFile(doc).ReadSections(sections);
    // There is no Contents section yet: loading a missing file writes the header and no list.
    EXPECT_EQ(sections, TStrings{"Header"});
    EXPECT_FALSE(TBigIniFile(doc).ReadString("Header", "CreatedOn", "").empty());
    // Loading also makes the file the ideas document remembered in the preferences.
    EXPECT_EQ(s.w.prefs().Settings.IdeasFile, doc);
}

TEST_F(IdeasDocumentTest, RowsShowStatusTextsImagesAndListDefaults)
{
    testenv::writeFile("Ideas/My.qliDOC",
                       "[Contents]\r\nCount=5\r\n1={I}\r\n2={W}\r\n3={C}\r\n4={D}\r\n5={N}\r\n"
                       "[{I}]\r\nStatus=Idea\r\n[{W}]\r\nStatus=Working\r\nIdeaComplete=1\r\n"
                       "[{C}]\r\nStatus=Complete\r\nForeColor=clRed\r\nBackColor=clYellow\r\n[{D}]\r\nStatus=Done\r\n"
                       // Its section holds none of the keys shown. (A listed idea with no section at
                       // all is a document cut short, or one a write left out.)
                       "[{N}]\r\nSeriesIndex=0\r\n");
    TfrmIdeasManager w(s.w.tools().windowLinks());
    w.LoadIdeasFile(doc);
    ASSERT_EQ(w.lvIdeas->topLevelItemCount(), 5);
    struct Row { const char* status; int image; };
    // The image follows the status text: Working gives 1, Complete 2, and others, such as Done, 0.
    // An idea without a Status key shows as Incomplete.
    const Row rows[] = {{"Idea", 0}, {"Working", 1}, {"Complete", 2}, {"Done", 0}, {"Incomplete", 0}};
    for (int i = 0; i < 5; ++i) {
        const QTreeWidgetItem* row = w.lvIdeas->topLevelItem(i);
        EXPECT_EQ(row->text(0), QLatin1String(rows[i].status));
        EXPECT_EQ(row->data(0, kIdeaImageRole).toInt(), rows[i].image) << rows[i].status;
    }
    const QTreeWidgetItem* none = w.lvIdeas->topLevelItem(4);
    EXPECT_EQ(none->text(2), QStringLiteral("Untitled"));
    EXPECT_EQ(none->text(kIdeaGuidColumn), QStringLiteral("{N}"));
    EXPECT_EQ(none->data(0, kIdeaForeColorRole).toString(), QStringLiteral("clBlack"));
    // This row is ticked though its status is Working: the tick comes from IdeaComplete, not from
    // the status.
    EXPECT_EQ(w.lvIdeas->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(w.lvIdeas->topLevelItem(2)->data(0, kIdeaBackColorRole).toString(), QStringLiteral("clYellow"));
}

TEST_F(IdeasDocumentTest, ColumnWidthsSurviveASaveAndAStoredZeroBecomes150)
{
    {
        TfrmIdeasManager w(s.w.tools().windowLinks());
        w.LoadIdeasFile(doc);
        w.lvIdeas->setColumnWidth(2, 333);
        w.SaveIdeasFile(doc);
    }
    {
        TBigIniFile d(doc);
        // A column of width 0 would be invisible, so the load must replace a stored zero. The
        // window above is already destroyed, so it cannot write its own widths over this edit.
        d.WriteInteger("Options", "Col3", 0);
        d.UpdateFile();
    }
    TfrmIdeasManager w(s.w.tools().windowLinks());
    w.LoadIdeasFile(doc);
    EXPECT_EQ(w.lvIdeas->columnWidth(2), 333);
    EXPECT_EQ(w.lvIdeas->columnWidth(3), 150);
    // No step here sets this width; the default of -1 tells a missing key from a stored 1.
    EXPECT_EQ(TBigIniFile(doc).ReadInteger("Options", "Col8", -1), 1);
}

TEST_F(IdeasDocumentTest, EachSaveKeepsTheBackupCopyAndTheOneBefore)
{
    TfrmIdeasManager w(s.w.tools().windowLinks());
    w.LoadIdeasFile(doc);
    w.SaveIdeasFile(doc);
    const QString copy = testenv::path("Backups/My.qliDOC");
    const QString last = testenv::path("Backups/My.last.qliDOC");
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(last));
    const QByteArray first = testenv::readFile(copy);

    // New content makes the two generations differ. The second save must move the first copy to
    // the .last name before writing the new one, or the first would be lost.
    testenv::writeFile("Ideas/My.qliDOC", "[Contents]\r\nCount=1\r\n1={X}\r\n[{X}]\r\nTitle=x\r\n");
    w.LoadIdeasFile(doc);
    w.SaveIdeasFile(doc);
    EXPECT_EQ(testenv::readFile(last), first);
    EXPECT_TRUE(testenv::readFile(copy).contains("{X}"));
    // Panel 3 is where a failed backup is reported, as the next test shows.
    EXPECT_TRUE(w.panelText(3).isEmpty());
}

TEST_F(IdeasDocumentTest, ADocumentOpenedFromTheBackupFolderIsSavedAndNotDeleted)
{
    // The backup of a document goes to Backups under the document's own name, which here is the
    // document itself. The save must give up the copy, say so, and still write the document.
    const std::string inBackups = p(QStringLiteral("Backups/Own.qliDOC"));
    testenv::writeFile("Backups/Own.qliDOC", "[Contents]\r\nCount=1\r\n1={X}\r\n[{X}]\r\nTitle=Kept\r\n");
    TfrmIdeasManager w(s.w.tools().windowLinks());
    w.LoadIdeasFile(inBackups);
    w.SaveIdeasFile(inBackups);
    EXPECT_EQ(w.panelText(3), QStringLiteral("Unable to create backup file for Ideas document!"));
    EXPECT_EQ(TBigIniFile(inBackups).ReadString("{X}", "Title", ""), "Kept");
    EXPECT_EQ(w.lvIdeas->topLevelItemCount(), 1);
}

TEST_F(IdeasDocumentTest, RecentDocumentsDropFilesThatAreGone)
{
    const std::string other = p(QStringLiteral("Ideas/Other.qliDOC"));
    TfrmIdeasManager w(s.w.tools().windowLinks());
    // Neither file exists yet; loading creates both, so both can be listed. The one loaded last
    // comes first in the menu.
    w.LoadIdeasFile(other);
    w.LoadIdeasFile(doc);
    // Rebuilds the menu by hand, as no popup is opened here. An entry shows the bare file name and
    // carries the full path in its tooltip.
    w.popOpenMRUPopup();
    ASSERT_EQ(w.popOpenMRU->actions().size(), 2);
    EXPECT_EQ(w.popOpenMRU->actions().front()->text(), QStringLiteral("My.qliDOC"));
    EXPECT_EQ(w.popOpenMRU->actions().back()->toolTip(), Q(other));

    QFile::remove(Q(other));
    // The menu is read after both a save and a rebuild, so this does not settle which of the two
    // drops the missing file.
    w.SaveIdeasFile(doc);
    w.popOpenMRUPopup();
    ASSERT_EQ(w.popOpenMRU->actions().size(), 1);
    EXPECT_EQ(w.popOpenMRU->actions().front()->toolTip(), Q(doc));
}

} // namespace
