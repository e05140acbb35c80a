// Kills at random moments of element adds, edits, deletes and imports: the program (this test
// program started again as a worker) is killed with SIGKILL while it works on a work, and every
// file left behind opens with what the last completed write held.
//
// The worker journals, before each command, the lists the file will hold once the command has
// written it ("BEGIN"), and after it the lists it holds ("DONE"). A file left by a kill holds the
// last "DONE" lists, or those of the "BEGIN" after it when the kill came during that command.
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>

namespace {

constexpr char kDirVariable[] = "QUILLARO_KILL_DIR";
constexpr char kRoundVariable[] = "QUILLARO_KILL_ROUND";

// The record lists with the window's list that shows each, its id column and the key of the name
// each record carries.
struct TShown {
    const TProjectListSection* list;
    QTreeWidget* TMainUi::*view;
    int column;
    const char* nameKey;
};
const TShown kShown[] = {
    {&kChapterList, &TMainUi::lvProject, 2, "Title"},
    {&kCharacterList, &TMainUi::lvCharacters, 0, "DisplayName"},
    {&kItemsList, &TMainUi::lvItems, 0, "DisplayName"},
    {&kLocationList, &TMainUi::lvLocations, 0, "DisplayName"},
    {&kOrganizationList, &TMainUi::lvOrganizations, 0, "DisplayName"},
    {&kNotesList, &TMainUi::lvNotes, 0, "Title"},
    {&kDictionaryList, &TMainUi::lvDefinitions, 0, "Word"},
    {&kPlanList, &TMainUi::lvPlan, 0, "Title"},
    {&kDocumentsList, &TMainUi::lvDocu, 2, "Title"},
};

// A work's lists as "list|name" entries, sorted: what a load shows of them.
using TState = std::vector<std::string>;

std::string entry(const TShown& s, const std::string& name) { return std::string(s.list->Section) + "|" + name; }

TState fileState(const TBigIniFile& doc)
{
    TState state;
    for (const TShown& s : kShown)
        for (const std::string& id : ReadProjectList(doc, *s.list))
            state.push_back(entry(s, doc.ReadString(id, s.nameKey, "")));
    std::sort(state.begin(), state.end());
    return state;
}

TState windowState(const TfrmMain& w)
{
    TState state;
    for (const TShown& s : kShown) {
        const QTreeWidget& view = *(w.ui.*s.view);
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            state.push_back(entry(s, w.work().ProjectIni->ReadString(S(view.topLevelItem(i)->text(s.column)), s.nameKey, "")));
    }
    std::sort(state.begin(), state.end());
    return state;
}

std::string joined(const TState& state)
{
    std::string line;
    for (const std::string& e : state)
        line += (line.empty() ? "" : "\t") + e;
    return line;
}

TState split(const QString& line)
{
    TState state;
    for (const QString& e : line.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
        state.push_back(S(e));
    return state;
}

// ---- The worker

// An element kind the worker adds, renames and deletes through its page's commands.
struct TKind {
    const TShown* shown;
    const char* add;
    const char* del;
    std::vector<const char*> fields; // typed on add: the name into the first, the rest get it too
    const char* edit = nullptr;      // renames through the name field
};

const TShown& shownOf(const TProjectListSection& list)
{
    return *std::find_if(std::begin(kShown), std::end(kShown), [&list](const TShown& s) { return s.list == &list; });
}

std::vector<TKind> workerKinds()
{
    return {
        {&shownOf(kCharacterList), "actCharAdd", "actCharDelete", {"txtCharDisplayName", "txtCharFirstName"}, "actCharEdit"},
        {&shownOf(kItemsList), "actItemAdd", "actItemDelete", {"txtItemDisplayName"}, "actItemEdit"},
        {&shownOf(kOrganizationList), "actOrgAdd", "actOrgDelete", {"txtOrgDisplayName"}},
        {&shownOf(kNotesList), "actNotesAdd", "actNotesDelete", {"txtNoteTitle"}, "actNotesEdit"},
        {&shownOf(kPlanList), "actPlanAdd", "actPlanDelete", {"txtTitle", "txtSummary"}},
        {&shownOf(kDictionaryList), "actDictAdd", "actDictDelete", {"txtDictWord"}},
        {&shownOf(kDocumentsList), "actDocuAdd", "actDocuDelete", {"txtDocuTitle"}},
    };
}

ScriptedAnswerer::Step typed(std::vector<const char*> fields, const QString& text)
{
    return [fields, text](platform::ModalRequest& req) {
        for (const char* name : fields)
            if (auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QLatin1String(name)) : nullptr)
                edit->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

class TJournal {
public:
    explicit TJournal(const QString& file) : file_(file) {}
    // One write per line: a kill leaves whole lines (a last line without its end is not read).
    void write(const char* what, const std::string& text)
    {
        QFile f(file_);
        if (f.open(QIODevice::Append))
            f.write(QByteArray(what) + '\t' + QByteArray::fromStdString(text) + '\n');
    }

private:
    QString file_;
};

void runWorker(const QString& dir, int round)
{
    TJournal journal(dir + QStringLiteral("/journal.txt"));
    ScriptedAnswerer answers;
    Studio s;
    const QString work = dir + QStringLiteral("/Work.quil");
    if (!s.projects().LoadProject(S(work))) {
        journal.write("FAILED", "the work did not open: " + S(answers.texts().join(QLatin1Char(' '))));
        return;
    }
    TState state = windowState(s.w);
    journal.write("OPENED", joined(state));

    const std::vector<TKind> kinds = workerKinds();
    std::mt19937 rng(static_cast<unsigned>(round) * 7919u);
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string tag = "r" + std::to_string(round) + "-";
    for (int op = 0; op < 5000; ++op) {
        const TKind& kind = kinds[pick(kinds.size())];
        QTreeWidget* view = s.w.ui.*kind.shown->view;
        const int rows = view->topLevelItemCount();
        const std::string name = tag + std::to_string(op);
        TState next = state;
        const int what = static_cast<int>(pick(10));
        if (what < 4 || rows == 0) {
            next.push_back(entry(*kind.shown, name));
            answers.then(typed(kind.fields, Q(name)));
            std::sort(next.begin(), next.end());
            journal.write("BEGIN", joined(next));
            s.trigger(kind.add);
        } else if (what < 6 && kind.edit) {
            QTreeWidgetItem* row = view->topLevelItem(static_cast<int>(pick(static_cast<std::size_t>(rows))));
            view->clearSelection();
            row->setSelected(true);
            const std::string old = s.w.work().ProjectIni->ReadString(S(row->text(kind.shown->column)), kind.shown->nameKey, "");
            next.erase(std::find(next.begin(), next.end(), entry(*kind.shown, old)));
            next.push_back(entry(*kind.shown, name));
            std::sort(next.begin(), next.end());
            answers.then(typed({kind.fields.front()}, Q(name)));
            journal.write("BEGIN", joined(next));
            s.trigger(kind.edit);
        } else if (what < 8) {
            // One or two rows at once.
            view->clearSelection();
            for (int n = 0; n < 2 && n < rows; ++n) {
                QTreeWidgetItem* row = view->topLevelItem(static_cast<int>(pick(static_cast<std::size_t>(rows))));
                if (row->isSelected())
                    continue;
                row->setSelected(true);
                const std::string gone =
                    s.w.work().ProjectIni->ReadString(S(row->text(kind.shown->column)), kind.shown->nameKey, "");
                next.erase(std::find(next.begin(), next.end(), entry(*kind.shown, gone)));
            }
            answers.then(TfrmAsk::ResultYes);
            journal.write("BEGIN", joined(next));
            s.trigger(kind.del);
        } else {
            // Characters from an interchange file; Cancel in the selection takes every entry.
            TBigIniFile scratch("");
            TStrings guids;
            for (const char* suffix : {"a", "b"}) {
                TCharacterRecord r;
                r.GUID = NewGUIDString();
                r.DisplayName = r.FirstName = name + suffix;
                WriteCharacterRecord(scratch, r.GUID, r, TCharacterStore::Project);
                guids.push_back(r.GUID);
                next.push_back(entry(shownOf(kCharacterList), r.DisplayName));
            }
            const QString cast = dir + QStringLiteral("/cast.qlxif");
            QFile::remove(cast);
            TBigIniFile out(S(cast));
            ExportInterchange(scratch, out, *InterchangeFormat(itCharacters), guids, false);
            out.UpdateFile();
            std::sort(next.begin(), next.end());
            answers.then(1, cast).then(0);
            journal.write("BEGIN", joined(next));
            s.trigger("actCharImport");
        }
        state = windowState(s.w);
        if (!answers.allAnswered() || state != next) {
            journal.write("FAILED", "the command did not do what was asked: " + joined(state));
            return;
        }
        journal.write("DONE", joined(state));
    }
    journal.write("END", "");
}

// What a round's journal says the file may hold.
struct TRoundJournal {
    bool opened = false;
    std::string failed;
    TState done;          // the lists of the last completed command (or of the open)
    std::optional<TState> begun; // a command begun after it
    int commands = 0;
};

TRoundJournal readJournal(const QString& file)
{
    TRoundJournal j;
    const QByteArray bytes = testenv::readFile(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // The last piece follows the last line end: empty, or a line the kill cut.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString what = line.left(tab);
        const QString rest = line.mid(tab + 1);
        if (what == QLatin1String("OPENED") || what == QLatin1String("DONE")) {
            j.opened = true;
            j.done = split(rest);
            j.begun.reset();
            j.commands += what == QLatin1String("DONE");
        } else if (what == QLatin1String("BEGIN")) {
            j.begun = split(rest);
        } else if (what == QLatin1String("FAILED")) {
            j.failed = S(rest);
        }
    }
    return j;
}

} // namespace

// The worker: run only by the test below, in a process of its own that it kills.
TEST(DISABLED_WorkFileKillWorker, Run)
{
    const QString dir = qEnvironmentVariable(kDirVariable);
    ASSERT_FALSE(dir.isEmpty());
    runWorker(dir, qEnvironmentVariableIntValue(kRoundVariable));
}

TEST(WorkFileKills, EveryFileLeftByAKillOpensWithWhatTheLastCompletedWriteHeld)
{
    const QString dir = testenv::path(QStringLiteral("Kills"));
    QDir().mkpath(dir);
    const QString work = dir + QStringLiteral("/Work.quil");
    testenv::writeFile(QStringLiteral("Kills/Work.quil"), testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")));
    const QString journalFile = dir + QStringLiteral("/journal.txt");

    std::mt19937 rng(20250310u);
    constexpr int kRounds = 10;
    int killedDuringACommand = 0;
    int writtenBeforeTheKill = 0; // of those, the command's write was done
    int commands = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QFile::remove(journalFile);
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kDirVariable), dir);
        env.insert(QLatin1String(kRoundVariable), QString::number(round));
        worker.setProcessEnvironment(env);
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.setStandardOutputFile(QProcess::nullDevice());
        worker.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=DISABLED_WorkFileKillWorker.Run")});
        ASSERT_TRUE(worker.waitForStarted());
        // Until the work is open, then a moment of commands.
        QElapsedTimer waited;
        waited.start();
        while (!readJournal(journalFile).opened && worker.state() == QProcess::Running && waited.elapsed() < 30000)
            QThread::msleep(5);
        QThread::msleep(std::uniform_int_distribution<unsigned>(20, 700)(rng));
        worker.kill();
        worker.waitForFinished();

        const TRoundJournal j = readJournal(journalFile);
        ASSERT_TRUE(j.opened) << "the file left by the round before did not open: " << j.failed;
        ASSERT_EQ(j.failed, "");
        commands += j.commands;
        std::unique_ptr<TBigIniFile> doc;
        const TWorkRefusal refusal = CheckWorkFile(S(work), doc);
        ASSERT_EQ(refusal.Why, "");
        EXPECT_EQ(MissingRecordsNote(MissingRecords(*doc)), "");
        const TState left = fileState(*doc);
        killedDuringACommand += j.begun.has_value();
        if (j.begun && left == *j.begun) {
            ++writtenBeforeTheKill;
            continue;
        }
        ASSERT_EQ(joined(left), joined(j.done)) << "the file lacks what the last completed write held";
    }
    std::cout << "[          ] " << kRounds << " kills after " << commands << " completed commands; "
              << killedDuringACommand << " came during a command, " << writtenBeforeTheKill
              << " of them after its write\n";

    // The last file left opens in the window with every list as the file holds it, without a word.
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(work)));
    EXPECT_EQ(joined(windowState(s.w)), joined(fileState(TBigIniFile(S(work)))));
    EXPECT_TRUE(answers.asked().empty());
}
