// Every write of the work's file is a whole work: an element written at once goes to the file with
// the list that names it, a deleted one leaves its list with its record, and a file naming an
// entry whose record is missing opens without that entry and says so.
#include "ProjectsTestSupport.h"

#include "core/FileRoutines.h"
#include "elements/CharacterRecord.h"
#include "elements/InterchangeFormat.h"
#include "elements/InterchangeTransfer.h"
#include "projects/ProjectDocument.h"
#include "projects/WorkFileCheck.h"
#include "work/WorkLists.h"
#include "testpaths.h"
#include "window/uAsk.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <set>

namespace {

// The record lists and the window's lists that show them, with the column of each row's identity.
struct TShown {
    const TProjectListSection* list;
    QTreeWidget* TMainUi::*view;
    int column;
};
const TShown kShown[] = {
    {&kChapterList, &TMainUi::lvProject, 2},      {&kCharacterList, &TMainUi::lvCharacters, 0},
    {&kItemsList, &TMainUi::lvItems, 0},          {&kLocationList, &TMainUi::lvLocations, 0},
    {&kOrganizationList, &TMainUi::lvOrganizations, 0}, {&kNotesList, &TMainUi::lvNotes, 0},
    {&kDictionaryList, &TMainUi::lvDefinitions, 0}, {&kPlanList, &TMainUi::lvPlan, 0},
    {&kDocumentsList, &TMainUi::lvDocu, 2},
};

std::set<std::string> rowIds(const QTreeWidget& view, int column)
{
    std::set<std::string> ids;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        ids.insert(S(view.topLevelItem(i)->text(column)));
    return ids;
}

std::set<std::string> listed(const TBigIniFile& doc, const TProjectListSection& list)
{
    const TStrings entries = ReadProjectList(doc, list);
    return {entries.begin(), entries.end()};
}

// The file on disk as a kill at this moment leaves it: it opens as a work, names no entry whose
// record it lacks, and each list names exactly the window's rows whose record the file holds.
void expectWholeWork(const TfrmMain& w, const std::string& when)
{
    std::unique_ptr<TBigIniFile> doc;
    ASSERT_EQ(CheckWorkFile(w.work().ProjectFileName, doc).Why, "") << when;
    EXPECT_EQ(MissingRecordsNote(MissingRecords(*doc)), "") << when;
    for (const TShown& s : kShown) {
        std::set<std::string> wanted;
        for (const std::string& id : rowIds(*(w.ui.*s.view), s.column))
            if (doc->HasSection(id))
                wanted.insert(id);
        EXPECT_EQ(listed(*doc, *s.list), wanted) << when << ": " << s.list->Section;
    }
}

// Answers an element editor: types `fields` (line edits by object name), then OK.
ScriptedAnswerer::Step typed(std::vector<std::pair<const char*, QString>> fields)
{
    return [fields](platform::ModalRequest& req) {
        for (const auto& [name, text] : fields) {
            auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
            EXPECT_NE(edit, nullptr) << name << " in " << S(req.name);
            if (edit)
                edit->setText(text);
        }
        return platform::ModalAnswer{1, {}};
    };
}

// The one id among `after` that `before` lacks.
std::string added(const std::set<std::string>& before, const std::set<std::string>& after)
{
    std::set<std::string> fresh;
    for (const std::string& id : after)
        if (!before.count(id))
            fresh.insert(id);
    EXPECT_EQ(fresh.size(), 1u);
    return fresh.empty() ? std::string() : *fresh.begin();
}

void selectOnly(QTreeWidget* view, int column, const std::string& id)
{
    view->clearSelection();
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (view->topLevelItem(i)->text(column) == Q(id))
            view->topLevelItem(i)->setSelected(true);
}

// A copy of the file as it stands now, opened in the window: the ids of the rows of `view`.
std::set<std::string> reopenedCopy(Studio& s, QTreeWidget* TMainUi::*view, int column)
{
    const std::string original = s.w.work().ProjectFileName;
    const QString copy = testenv::writeFile(QStringLiteral("Left/Copy.quil"), testenv::readFile(Q(original)));
    EXPECT_TRUE(s.projects().LoadProject(S(copy)));
    const std::set<std::string> ids = rowIds(*(s.w.ui.*view), column);
    EXPECT_TRUE(s.projects().LoadProject(original));
    return ids;
}

QString exampleWork()
{
    return testenv::writeFile(QStringLiteral("Works/quillaro.quil"),
                              testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")));
}

// An interchange file holding characters of the given display names, under fresh GUIDs.
QString castFile(const QString& relative, const std::vector<std::string>& names, TStrings& guids)
{
    TBigIniFile scratch("");
    for (const std::string& name : names) {
        TCharacterRecord r;
        r.GUID = NewGUIDString();
        r.DisplayName = name;
        r.FirstName = name;
        WriteCharacterRecord(scratch, r.GUID, r, TCharacterStore::Project);
        guids.push_back(r.GUID);
    }
    const QString file = testenv::path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    TBigIniFile out(S(file));
    ExportInterchange(scratch, out, *InterchangeFormat(itCharacters), guids, false);
    EXPECT_TRUE(out.UpdateFile());
    return file;
}

} // namespace

TEST(WorkFileWrites, TheExampleWorkListsZedExactlyWhileHisRecordIsInTheFile)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = exampleWork();
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    s.trigger("actFileSave");
    const std::set<std::string> before = rowIds(*s.w.ui.lvCharacters, 0);
    answers.then(typed({{"txtCharDisplayName", QStringLiteral("Zed")}, {"txtCharFirstName", QStringLiteral("Zed")}}));
    s.trigger("actCharAdd");
    const std::string zed = added(before, rowIds(*s.w.ui.lvCharacters, 0));
    expectWholeWork(s.w, "Zed added");
    EXPECT_TRUE(listed(s.reread(), kCharacterList).count(zed));
    EXPECT_TRUE(reopenedCopy(s, &TMainUi::lvCharacters, 0).count(zed)) << "the file left now shows Zed";

    s.trigger("actFileSave");
    selectOnly(s.w.ui.lvCharacters, 0, zed);
    answers.then(TfrmAsk::ResultYes);
    s.trigger("actCharDelete");
    expectWholeWork(s.w, "Zed deleted");
    EXPECT_FALSE(s.reread().HasSection(zed));
    EXPECT_FALSE(listed(s.reread(), kCharacterList).count(zed));
    EXPECT_EQ(reopenedCopy(s, &TMainUi::lvCharacters, 0), before);
}

TEST(WorkFileWrites, ANewWorkWithImportedCharactersListsThemAndItsChapter)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Blank.quil"));
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    TStrings cast;
    const QString file = castFile(QStringLiteral("Exchange/cast.qlxif"), {"Ada", "Bo"}, cast);
    // The file, then Cancel in the selection: every entry of the file is taken.
    answers.then(1, file).then(0);
    s.trigger("actCharImport");
    ASSERT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 2);
    expectWholeWork(s.w, "characters imported into a new work");
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(listed(disk, kCharacterList), (std::set<std::string>{cast.begin(), cast.end()}));
    EXPECT_EQ(ReadProjectList(disk, kChapterList).size(), 1u);
    EXPECT_EQ(reopenedCopy(s, &TMainUi::lvCharacters, 0), (std::set<std::string>{cast.begin(), cast.end()}));
    EXPECT_EQ(reopenedCopy(s, &TMainUi::lvProject, 2).size(), 1u) << "the work's chapter opens with it";
}

TEST(WorkFileWrites, EveryKindAddedOrDeletedLeavesTheFileAWholeWork)
{
    const struct {
        const char* add;
        const char* del;
        QTreeWidget* TMainUi::*view;
        int column;
        std::vector<std::pair<const char*, QString>> fields;
        bool atOnce; // the add writes the file; otherwise the element waits for the save
    } kinds[] = {
        {"actCharAdd", "actCharDelete", &TMainUi::lvCharacters, 0,
         {{"txtCharDisplayName", "Zed"}, {"txtCharFirstName", "Zed"}}, true},
        {"actItemAdd", "actItemDelete", &TMainUi::lvItems, 0, {{"txtItemDisplayName", "Lamp"}}, true},
        {"actLocationAdd", "actLocationDelete", &TMainUi::lvLocations, 0, {{"txtLocationDisplayName", "Quay"}}, false},
        {"actOrgAdd", "actOrgDelete", &TMainUi::lvOrganizations, 0, {{"txtOrgDisplayName", "Guild"}}, true},
        {"actNotesAdd", "actNotesDelete", &TMainUi::lvNotes, 0, {{"txtNoteTitle", "Tides"}}, true},
        {"actPlanAdd", "actPlanDelete", &TMainUi::lvPlan, 0, {{"txtTitle", "Landfall"}, {"txtSummary", "Ashore"}}, true},
        {"actDictAdd", "actDictDelete", &TMainUi::lvDefinitions, 0, {{"txtDictWord", "skerry"}}, true},
        {"actDocuAdd", "actDocuDelete", &TMainUi::lvDocu, 2, {{"txtDocuTitle", "Knots"}}, true},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.add);
        ScriptedAnswerer answers;
        Studio s;
        ASSERT_TRUE(s.projects().LoadProject(S(exampleWork())));
        s.trigger("actFileSave");
        QTreeWidget* view = s.w.ui.*k.view;
        const std::set<std::string> before = rowIds(*view, k.column);
        answers.then(typed(k.fields));
        s.trigger(k.add);
        const std::string id = added(before, rowIds(*view, k.column));
        expectWholeWork(s.w, std::string(k.add) + " done");
        EXPECT_EQ(s.reread().HasSection(id), k.atOnce);

        selectOnly(view, k.column, id);
        answers.then(TfrmAsk::ResultYes);
        s.trigger(k.del);
        ASSERT_EQ(rowIds(*view, k.column), before);
        expectWholeWork(s.w, std::string(k.del) + " done");
        EXPECT_FALSE(s.reread().HasSection(id));
    }
}

TEST(WorkFileWrites, ADeletedChapterLeavesTheChapterOrderWithTheSameWriteThatBinsIt)
{
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(exampleWork())));
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 3);
    const std::string second = S(s.w.ui.lvProject->topLevelItem(1)->text(2));
    selectOnly(s.w.ui.lvProject, 2, second);
    // Yes to the question, then the recycle bin's note.
    answers.then(TfrmAsk::ResultYes).then(1);
    s.trigger("actContentDelete");
    expectWholeWork(s.w, "chapter deleted");
    const TBigIniFile disk = s.reread();
    EXPECT_FALSE(listed(disk, kChapterList).count(second));
    TStrings bin;
    disk.ReadNumberedList("RecycleBin", bin);
    EXPECT_EQ(bin, TStrings{second});
}

TEST(WorkFileWrites, AListedEntryWithoutItsRecordOpensWithoutItAndSaysSoUnlessTheFileIsCut)
{
    const std::string ghost = "{0E000000-0000-0000-0000-00000000000E}";
    QByteArray bytes = testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil"));
    // The example's empty character list names a character whose record is not in the file.
    const QByteArray noCharacters = "[CharacterList]\r\nCount=0\r\n";
    ASSERT_TRUE(bytes.contains(noCharacters));
    bytes.replace(noCharacters, QByteArray::fromStdString("[CharacterList]\r\nCount=1\r\n1=" + ghost + "\r\n"));

    ScriptedAnswerer answers;
    Studio s;
    const QString whole = testenv::writeFile(QStringLiteral("Works/Ghost.quil"), bytes);
    answers.then(1);
    ASSERT_TRUE(s.projects().LoadProject(S(whole)));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "Missing Records");
    EXPECT_EQ(answers.asked()[0].text,
              Q(S(whole) + "\n\nThe file lists an entry whose record is missing: \"CharacterList\" lists " + ghost +
                ".\nThe work was opened without it."));
    EXPECT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 0);
    EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 3);
    s.trigger("actFileSave");
    EXPECT_FALSE(listed(s.reread(), kCharacterList).count(ghost)) << "the next write lists only what the work holds";

    // Cut inside its last section, the same list shows the cut: refused as before.
    const QString cut = testenv::writeFile(QStringLiteral("Works/Cut.quil"), bytes.chopped(2));
    answers.then(1);
    EXPECT_FALSE(s.projects().LoadProject(S(cut)));
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("The file appears to be cut short"))) << S(answers.asked()[1].text);
}
