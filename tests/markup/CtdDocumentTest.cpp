// The compressed text document: written from a work, read back as a new work.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "core/CompressedCopy.h"
#include "window/uMain.h"
#include "window/uNotify.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace {

// The document's INI text, unpacked.
struct Unpacked {
    // Holds the path DecompressFile returns. It is declared before the reader, so it is already
    // set when the constructor body opens the file, and the destructor still needs it to delete
    // that file.
    std::string file;
    std::unique_ptr<TBigIniFile> ini;
    explicit Unpacked(const std::string& ctd) : file(DecompressFile(ctd))
    {
        ini = std::make_unique<TBigIniFile>(file);
    }
    // The reader is released by hand because members are destroyed only after this body has run.
    // Without the reset, the reader would still exist while its file is being removed.
    ~Unpacked()
    {
        ini.reset();
        QFile::remove(Q(file));
    }
    TStrings list(const std::string& section) const
    {
        TStrings items;
        ini->ReadNumberedList(section, items);
        return items;
    }
};

// The project tree's rows from top to bottom, first column only. Nested rows are not visited, so
// the size is the number of top-level entries.
std::vector<std::string> captions(const TfrmMain& w)
{
    std::vector<std::string> out;
    for (int i = 0; i < w.ui.lvProject->topLevelItemCount(); ++i)
        out.push_back(S(w.ui.lvProject->topLevelItem(i)->text(0)));
    return out;
}

// A work with three chapters, at positions 0 to 2: "Chapter 01", "Dawn" and "Dusk". The properties
// get distinct values, so one landing under the wrong key shows up in the comparisons.
struct CtdWork : ExportWork {
    CtdWork()
    {
        doc().WriteString("Properties", "Title", "Tide Book");
        doc().WriteString("Properties", "Author", "Ann Reed");
        doc().WriteString("Properties", "WWW", "https://tide.example");
        doc().WriteString("Properties", "Category", "Sea");
        doc().WriteString("Properties", "Tags", "salt");
        doc().WriteString("Properties", "Rating", "T");
        doc().WriteString("Properties", "Sub-Category", "Poetry");
        doc().WriteString("Properties", "Summary", "Waves.");
        doc().WriteNumberedList("Properties_Notes", TStrings{"note one", "note two"});
        // Position 2 is "Dusk". With this flag on, its #CHAPTERTITLE# has to come through the
        // export as typed, while the variables of "Chapter 01" are expanded.
        doc().WriteBool(guid(2), "Export_DisableZiza", true);
        setText(2, "Keep #CHAPTERTITLE# [B]raw[/B]\n");
    }
    // Import with the New command's question and file name answered, the properties cancelled.
    void importAs(const std::string& ctd, const QString& newWork)
    {
        // The answers are used up in the order the dialogs appear: the document to open, the
        // question, the new work's file name, the properties. All must be queued before the
        // trigger, because the dialogs run inside it.
        answers.then(1, Q(ctd)).then(6).then(1, testenv::path(newWork)).then(0);
        // Through the menu command, as the author reaches it.
        w.action(QStringLiteral("actImportProjectCTD"))->trigger();
    }
};

TEST(CtdDocument, ExportThenImportKeepsPropertiesNotesTitlesAndTexts)
{
    CtdWork s;
    const std::string ctd = p(QStringLiteral("Exports/tide.ctd"));
    ASSERT_TRUE(s.w.markup().ExportDocumentCTD(ctd, false, "", 0));
    EXPECT_TRUE(testenv::readFile(Q(ctd)).startsWith("\x78\xDA")) << "one zlib stream at the highest level";
    {
        // The block limits the life of the unpacked copy, which is deleted before the import
        // starts.
        Unpacked u(ctd);
        EXPECT_EQ(u.ini->ReadString("Properties", "Genre", ""), "Fiction");
        // The fallback "x" differs from the expected empty value, so a missing key fails here; the
        // key has to be present and empty.
        EXPECT_EQ(u.ini->ReadString("Properties", "Subject", "x"), "");
        // The two fallbacks differ on purpose: if both keys were missing, "" and "-" would not
        // compare equal.
        EXPECT_EQ(u.ini->ReadString("Header", "GUIID", ""), u.ini->ReadString("Properties", "GUIID", "-"));
        EXPECT_EQ(u.list("Sections"), (TStrings{"Chapter 01", "Dawn", "Dusk"}));
        EXPECT_EQ(u.list("Section_Chapter 01"), (TStrings{"[B]Bold[/B] start of Chapter 01", ""})) << "variables expanded, tags kept";
        EXPECT_EQ(u.list("Section_Dusk"), TStrings{"Keep #CHAPTERTITLE# [B]raw[/B]"}) << "expansion switched off";
    }
    EXPECT_EQ(s.exportCount(1), 1);
    // Read before the import, which moves the window on to another work.
    const std::string sourceGuid = s.doc().ReadString("Properties", "GUID", "");

    s.importAs(ctd, QStringLiteral("Works/Imported.quil"));
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Imported.quil")));
    const auto rows = captions(s.w);
    // An assertion that stops the test, since the lines below index rows 1 to 3 and skip the first
    // one by iterator.
    ASSERT_EQ(rows.size(), 4u) << "the new work's first chapter, then the document's";
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), (std::vector<std::string>{"Chapter 01", "Dawn", "Dusk"}));

    // Opened by file name, so these checks see what the import saved and not only what the window
    // holds.
    TBigIniFile saved(s.w.work().ProjectFileName);
    EXPECT_EQ(saved.ReadString("Properties", "Title", ""), "Tide Book");
    EXPECT_EQ(saved.ReadString("Properties", "Author", ""), "Ann Reed");
    EXPECT_EQ(saved.ReadString("Properties", "WWW", ""), "https://tide.example");
    EXPECT_EQ(saved.ReadString("Properties", "Category", ""), "Sea");
    EXPECT_EQ(saved.ReadString("Properties", "Tags", ""), "salt");
    EXPECT_EQ(saved.ReadString("Properties", "Rating", ""), "T");
    EXPECT_EQ(saved.ReadString("Properties", "SubCategory", ""), "Fiction") << "the exporter always writes Fiction";
    EXPECT_EQ(saved.ReadString("Properties", "Summary", "x"), "");
    EXPECT_EQ(saved.ReadString("Properties", "GUID", ""), sourceGuid);
    TStrings notes;
    saved.ReadNumberedList("Properties_Notes", notes);
    EXPECT_EQ(notes, (TStrings{"note one", "note two"}));

    const std::vector<std::string> expected = {"[B]Bold[/B] start of Chapter 01\r\n", "[I]Quiet[/I] morning\r\nSecond line",
                                               "Keep #CHAPTERTITLE# [B]raw[/B]"};
    // Positions have moved up by one, because the new work's own chapter is at 0: "Dusk" was 2 in
    // the source and is 3 here. Hence rows uses i and expected uses i - 1. Each text gains a final
    // line end, so "Chapter 01" finishes with two, which stands for its blank last line.
    for (int i = 1; i <= 3; ++i) {
        const std::string g = s.guid(i);
        EXPECT_EQ(s.w.work().Chapters->GetChapterText(g), expected[static_cast<std::size_t>(i - 1)] + "\r\n") << i;
        TStrings lines;
        saved.ReadNumberedList(g + "_Content", lines);
        EXPECT_EQ(ChapterStore::JoinLines(lines), expected[static_cast<std::size_t>(i - 1)] + "\r\n") << "saved " << i;
        EXPECT_EQ(saved.ReadString(g, "Title", ""), rows[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(s.w.TimersPaused);
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Imported!")));
}

TEST(CtdDocument, TheGenreBecomesTheImportedWorksSubCategory)
{
    CtdWork s;
    // Written by hand because the exporter puts Fiction in every document, which could not show
    // that another genre is carried over. A numbered list is a Count followed by keys counted from
    // 1.
    const QString plain = testenv::writeFile(QStringLiteral("sea.ini"),
                                             "[Properties]\r\nTitle=Sea Book\r\nGenre=Sea Stories\r\n"
                                             "[Sections]\r\nCount=1\r\n1=Shore\r\n"
                                             "[Section_Shore]\r\nCount=1\r\n1=Waves broke.\r\n");
    const std::string ctd = p(QStringLiteral("sea.ctd"));
    bool written = false;
    CompressFile(ctd, S(plain), &written);
    ASSERT_TRUE(written);
    // The properties dialog opened at the end of the import shows the genre as the sub-category.
    QString shown;
    // The last answer is a function, called while the dialog is open, so it can read the box
    // before answering 0. As that cancels the dialog, the sub-category found in the saved file
    // comes from the import itself. If the box is not found, shown stays empty and the comparison
    // fails.
    s.answers.then(1, Q(ctd)).then(6).then(1, testenv::path(QStringLiteral("Works/Sea.quil"))).then(
        [&shown](platform::ModalRequest& r) {
            if (auto* box = r.dialog->findChild<QComboBox*>(QStringLiteral("cboProj_SubCategory")))
                shown = box->currentText();
            return platform::ModalAnswer{0, QString()};
        });
    s.trigger("actImportProjectCTD"); // as the menu item does: the command is on
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(shown, QStringLiteral("Sea Stories"));
    const TBigIniFile saved(s.w.work().ProjectFileName);
    EXPECT_EQ(saved.ReadString("Properties", "SubCategory", ""), "Sea Stories");
    EXPECT_EQ(saved.ReadString("Properties", "Sub-Category", "none"), "none") << "no key that nothing reads";
}

TEST(CtdDocument, CommandAddsTheExtensionAndReportsTheFile)
{
    CtdWork s;
    s.answers.then(1, testenv::path(QStringLiteral("Exports/tide")));
    s.trigger("actExportDocumentCTD");
    const std::string ctd = p(QStringLiteral("Exports/tide.ctd"));
    ASSERT_TRUE(QFileInfo::exists(Q(ctd)));
    EXPECT_EQ(s.answers.asked().back().caption, QStringLiteral("Export to CTD File"));
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Document exported to CTD File: ")));
    // The temporary lives until the end of the full statement, so the list is read before the
    // unpacked file is deleted.
    EXPECT_EQ(Unpacked(ctd).list("Sections").size(), 3u);
}

TEST(CtdDocument, EveryChapterExcludedGivesAnEmptySectionList)
{
    CtdWork s;
    for (int i = 0; i < 3; ++i)
        s.doc().WriteBool(s.guid(i), "ExportChapter", false);
    const std::string ctd = p(QStringLiteral("Exports/none.ctd"));
    ASSERT_TRUE(s.w.markup().ExportDocumentCTD(ctd, false, "", 0));
    {
        Unpacked u(ctd);
        EXPECT_TRUE(u.list("Sections").empty());
        // Getting the fallback back means the excluded chapter has no Count at all, not a section
        // with a count of 0.
        EXPECT_EQ(u.ini->ReadString("Section_Dawn", "Count", "none"), "none");
    }
    s.importAs(ctd, QStringLiteral("Works/Empty.quil"));
    EXPECT_EQ(captions(s.w), std::vector<std::string>{"Chapter 01"}) << "only the new work's own chapter";
}

// Chapters of one caption, in any case, each keep their own section and text, named apart as the
// multiple exports name their files; the import brings each back with its own words.
TEST(CtdDocument, ChaptersOfOneCaptionEachKeepTheirOwnSection)
{
    CtdWork s;
    s.addChapter("Twin");
    s.addChapter("Twin");
    s.addChapter("twin");
    s.setText(3, "First twin\n");
    s.setText(4, "Second twin\n");
    s.setText(5, "Third twin\n");
    const std::string ctd = p(QStringLiteral("twins.ctd"));
    ASSERT_TRUE(s.w.markup().ExportDocumentCTD(ctd, false, "", 0));
    {
        Unpacked u(ctd);
        // The first "Twin" keeps its bare name. The number counts earlier chapters of that name in
        // either letter case, so "twin" becomes "twin (3)" and keeps its own small letter.
        EXPECT_EQ(u.list("Sections"), (TStrings{"Chapter 01", "Dawn", "Dusk", "Twin", "Twin (2)", "twin (3)"}));
        EXPECT_EQ(u.list("Section_Twin"), TStrings{"First twin"});
        EXPECT_EQ(u.list("Section_Twin (2)"), TStrings{"Second twin"});
        EXPECT_EQ(u.list("Section_twin (3)"), TStrings{"Third twin"});
    }
    s.importAs(ctd, QStringLiteral("Works/Twins.quil"));
    ASSERT_EQ(captions(s.w).size(), 7u) << "the new work's own chapter and the six";
    const std::pair<const char*, const char*> expected[] = {
        {"Twin", "First twin\r\n"}, {"Twin (2)", "Second twin\r\n"}, {"twin (3)", "Third twin\r\n"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].first);
        // The new work's chapter is at 0 and the first three imported ones are at 1 to 3, so the
        // twins are at 4 to 6. They keep the numbered names as their captions.
        EXPECT_EQ(captions(s.w)[4 + i], expected[i].first);
        EXPECT_EQ(s.w.work().Chapters->GetChapterText(s.guid(4 + i)), expected[i].second);
    }
}

TEST(CtdDocument, DamagedOrCancelledImportLeavesTheWindowUsable)
{
    CtdWork s;
    s.answers.then(0, QString());
    s.w.markup().actImportProjectCTDExecute();
    EXPECT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Novel.quil"))) << "cancel keeps the open work";
    EXPECT_FALSE(s.w.TimersPaused);

    const QString damaged = testenv::writeFile(QStringLiteral("damaged.ctd"), "not compressed at all");
    // The question and the file name are still answered, because a new work is made even though
    // the document cannot be unpacked.
    s.answers.then(1, damaged).then(6).then(1, testenv::path(QStringLiteral("Works/Fresh.quil"))).then(1);
    s.w.markup().actImportProjectCTDExecute();
    EXPECT_FALSE(s.w.TimersPaused);
    // Both flags must be down again on the failing path too, not only after a complete import.
    EXPECT_FALSE(s.w.SilentNew);
    // The messages are joined, so the check does not depend on which of them reported the failure.
    EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Unable to decompress file!")));
    EXPECT_EQ(captions(s.w), std::vector<std::string>{"Chapter 01"}) << "the new empty work stays";
}

} // namespace
