// Every command that saves a file the writer keeps, on a disk that fills up: the older file stays
// whole, no half-written file is left beside it, and the writer is told the system's reason.
#include "chapters/ChapterCommandsSupport.h"

#include "chapters/ChapterEditor.h"
#include "chapters/uDLGChapter.h"
#include "chapters/uDLGCliche.h"
#include "chapters/uDLGSnips.h"
#include "chapters/uDLGTextEditor.h"
#include "core/ProgramSettings.h"
#include "elements/ElementsFront.h"
#include "elements/uDLGNewCharacter.h"
#include "markup/SheetGrid.h"
#include "markup/uDLGCSVViewer.h"
#include "markup/uDLGCustomTagEditor.h"
#include "markup/uDLGEditor.h"
#include "options/GlobalTagCloud.h"
#include "options/uDLGOptions.h"
#include "options/uMacroEditor.h"
#include "projects/uDLGProperties.h"
#include "projects/uDLGSeriesProperties.h"
#include "reports/ChartReports.h"
#include "reports/ReportsFront.h"
#include "reports/uDLGChartReport.h"
#include "reports/uDLGProjectReport.h"
#include "reports/uDLGReportPlanSheet.h"
#include "tools/uDLGIdeaEditor.h"
#include "work/ChapterStore.h"
#include "window/uAsk.h"
#include "window/uDLGMRU.h"
#include "window/uNotify.h"
#include "harness/SmallDisk.h"
#include "window/DateBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

using platform::ModalAnswer;
using platform::ModalRequest;

// Room on the small disk: a page or two beside the older file, far less than any save below.
constexpr qint64 kRoom = 16 * 1024;

// The number makes every line different, so a list that drops repeats still keeps them all. A line
// has 61 to 64 characters for counts up to 1100, which brings 1100 of them to about 70 KB, more
// than four times kRoom.
QStringList manyLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Line %1 of what the writer kept, long enough to fill the disk.").arg(i);
    return lines;
}

// About 70 KB of text.
QString bigText() { return manyLines(1100).join(QLatin1Char('\n')); }

// Runs one save with the file the writer picks being `file`; answers every window it shows.
using TRun = std::function<void(LoadedStudio& s, const QString& file, ScriptedAnswerer& answers)>;

// One row of the table. `what` labels a failure, `file` is a bare name, and `run` receives the
// full path built from it. A run queues its answers before it starts the save, since the windows
// open and are answered inside that call.
struct TSave {
    const char* what;
    const char* file; // the name the save writes, in the small disk's folder
    TRun run;
};

// The file choice, then the warning that must follow it.
void pickThenWarn(ScriptedAnswerer& answers, const QString& file) { answers.then(1, file).then(0); }

// The table is built on the first call and shared afterwards. Its functions capture nothing: the
// studio, path and answerer come in as arguments, and every dialog a row builds itself is gone
// when the row returns. All rows work on one studio, so a row that changes something a later row
// depends on has to put it back.
const std::vector<TSave>& saves()
{
    static const std::vector<TSave> table = {
        {"history list export", "History.quilMRU",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGMRU dlg(&s.w);
             // The dialog is filled and its slot called without ever being shown, so the two
             // queued answers meet the file choice and the warning and nothing else.
             dlg.lbMRU->addItems(manyLines(1100));
             pickThenWarn(answers, file);
             dlg.btnExportClick();
         }},
        {"macro value", "Value.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCustomTags dlg(&s.w);
             dlg.editor->memValue->setPlainText(bigText());
             pickThenWarn(answers, file);
             dlg.editor->btnSaveZizaClick();
         }},
        {"series notes", "Series notes.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGSeriesProperties dlg(TStrings{}, &s.w);
             dlg.memSeries_Notes->setPlainText(bigText());
             pickThenWarn(answers, file);
             dlg.btnNotes_SaveAsClick();
         }},
        {"character notes", "Character notes.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCharacter editor(&s.w, s.w.elements().editorContext());
             editor.memCharNotes->setPlainText(bigText());
             pickThenWarn(answers, file);
             // click() runs the connected slot before it returns, so the answers have to be queued
             // by now.
             editor.findChild<QToolButton*>(QStringLiteral("btnNotesSaveAs"))->click();
         }},
        {"character sheet", "Character.html",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCharacter editor(&s.w, s.w.elements().editorContext());
             // The notes are what makes the sheet too big for the disk; the character is otherwise
             // empty.
             editor.memCharNotes->setPlainText(bigText());
             pickThenWarn(answers, file);
             editor.actFileExportHTMLCharSheetExecute();
         }},
        {"options HTML header", "Header.html",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGOptions dlg(s.w.prefs().SettingsIni(), s.w.prefs().Paths.BlackBoxDir, &s.w);
             dlg.ctl<QPlainTextEdit>("memHeader")->setPlainText(bigText());
             pickThenWarn(answers, file);
             dlg.ctl<QToolButton>("ToolButton37")->click();
         }},
        {"work properties HTML header", "Work header.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             // The current folder is process-wide and later rows run in it, so it is remembered
             // before the dialog is built and restored once the save is over.
             const QString here = QDir::currentPath();
             TfrmDLGProps props(s.w.work(), s.w.prefs(), &s.w);
             props.memHeader->setPlainText(bigText());
             pickThenWarn(answers, file);
             props.findChild<QToolButton*>(QStringLiteral("btnHeaderSaveAs"))->click();
             QDir::setCurrent(here);
         }},
        {"text editor", "Text.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGTextEditor editor(&s.w);
             editor.memEdit->setPlainText(bigText());
             pickThenWarn(answers, file);
             editor.actFileSaveAsExecute();
         }},
        {"editor window", "Editor.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGEditor editor(&s.w);
             editor.memEditor->setPlainText(bigText());
             pickThenWarn(answers, file);
             editor.ToolButton8Click();
         }},
        {"idea notes export", "Idea.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGIdeaEditor editor(&s.w, s.w.prefs().SettingsIni());
             editor.memNotes->setPlainText(bigText());
             pickThenWarn(answers, file);
             // The export command is found by its caption in the toolbar. If the caption changed,
             // nothing would be triggered and the row would fail through its unused answers.
             for (QAction* a : editor.findChild<QToolBar*>(QStringLiteral("tbNotes"))->actions())
                 if (a->text() == QStringLiteral("Export"))
                     a->trigger();
         }},
        {"custom tag file header", "Tag header.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCustomTagEditor editor(&s.w);
             editor.memHeader->setPlainText(bigText());
             pickThenWarn(answers, file);
             editor.ToolButton10Click();
         }},
        {"snippet", "Greeting.snip",
         [](LoadedStudio&, const QString& file, ScriptedAnswerer& answers) {
             // No file choice here, as the path is passed in. EditSnippetFile opens the editor
             // itself, so the long text is put in by the scripted step while that window is open;
             // the 0 then answers the warning.
             answers
                 .then(inDialog<TfrmDLGTextEditor>([](TfrmDLGTextEditor& e) { e.memEdit->setPlainText(bigText()); }))
                 .then(0);
             EditSnippetFile(S(file));
         }},
        {"phrase list export", "Phrases.quilCPWF",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCliche dlg(s.w.work().ProjectExportDir, &s.w);
             // A tree item built with a parent belongs to that list, so the dialog frees these
             // rows when it goes.
             for (const QString& line : manyLines(1100))
                 new QTreeWidgetItem(dlg.lvPhrases, {line, line});
             pickThenWarn(answers, file);
             dlg.actFileExportExecute();
         }},
        {"table viewer", "Table.csv",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGCSVViewer viewer(&s.w);
             // The cast is not checked at run time: it relies on the viewer having made wsSheet a
             // TSheetGrid.
             auto* grid = static_cast<TSheetGrid*>(viewer.wsSheet);
             grid->Reset(2, 2);
             grid->SetEntry(0, 0, bigText());
             // One answer, for the warning alone: SaveCSVFile is given the path and asks for none.
             answers.then(0);
             viewer.SaveCSVFile(S(file));
         }},
        {"chart picture", "Chart.jpg",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGChartReport dlg(&s.w);
             // Here the picture has to outgrow the disk, not a text: 40 bars of different heights,
             // from 100 to 1543, drawn at 1000 by 700. The third value rises by 6 a bar and ends
             // at 234, so it still fits in eight bits.
             for (int i = 0; i < 40; ++i)
                 dlg.AddBar({100 + 37 * i, "Chapter " + std::to_string(i), static_cast<std::uint8_t>(6 * i), 90, 200});
             dlg.ShowSeries();
             dlg.resize(1000, 700);
             pickThenWarn(answers, file);
             dlg.actFileSaveAsJPEGExecute();
         }},
        {"work report list", "Report.csv",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             TfrmDLGProjectReport report(s.w.work(), s.w.reports(), s.w.markup(), &s.w);
             // The work's own rows are taken out first, so what is written comes from the long
             // lines alone.
             report.lvDailyWordCounts->clear();
             for (const QString& line : manyLines(1100))
                 new QTreeWidgetItem(report.lvDailyWordCounts, {line, QStringLiteral("1,234")});
             pickThenWarn(answers, file);
             report.mnuSaveToCSVClick();
         }},
        {"daily goal plan sheet", "Plan.html",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             // Everything is queued before the trigger, because the command opens the dialog, asks
             // about the existing file and warns, all before trigger returns. The file name is
             // typed into the dialog's own field, which is why no file choice is answered. Two
             // years of days give about 730 rows.
             answers
                 .then(inDialog<TfrmDLGReportPlanSheet>([file](TfrmDLGReportPlanSheet& d) {
                     // A row for each day: two years of them fill the disk.
                     d.deEndDate->setDate(d.deStartDate->date().addYears(2));
                     d.seChapterCount->setValue(d.seChapterCount->maximum());
                     d.feFilename->setText(file);
                 }))
                 .then(TfrmAsk::ResultYes) // replace the older sheet
                 .then(0);
             s.trigger("actReportPlanSheet");
         }},
        {"chapter manager list", "Chapters.csv",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             // Sets one chapter's title in the work, counting chapters from 1. It is used both to
             // make the titles huge and to shorten them again.
             const auto titled = [&s](int k, const std::string& title) {
                 s.w.work().ChangeChapterLine(chapterId(k), [&title](TChapterLine& line) { line.Title = title; });
             };
             for (int k = 1; k <= 3; ++k)
                 titled(k, S(bigText()));
             s.w.CurrentChapterIndex = -1;
             // The two inner answers are queued by the step itself, while the chapter dialog is
             // open, so they follow the dialog's own answer in the order the windows appear. The
             // answerer is captured by reference, which holds because the step runs inside the
             // trigger call below; the trailing 0 ends the dialog.
             answers.then(inDialog<TfrmDLGChapter>(
                 [&answers, file](TfrmDLGChapter& d) {
                     for (int r = 0; r < 3; ++r)
                         d.lvProject->topLevelItem(r)->setCheckState(0, Qt::Checked);
                     pickThenWarn(answers, file);
                     d.btnSaveClick();
                 },
                 0));
             s.trigger("actContentMulti");
             // Short titles have to come back before the next row, which expects its second
             // chapter to be written as "Chapter 2.txt".
             for (int k = 1; k <= 3; ++k)
                 titled(k, "Chapter " + std::to_string(k));
         }},
        {"chapter manager text export", "Chapter 2.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             s.w.prefs().Settings.AutoOpenOnExport = false;
             // Just this chapter is made long, and it is the one ticked below: rows count from 0
             // and chapters from 1, so row 1 is chapter 2.
             s.w.work().Chapters->SetChapterText(chapterId(2), S(bigText()));
             answers.then(inDialog<TfrmDLGChapter>(
                 [&answers, file](TfrmDLGChapter& d) {
                     d.lvProject->topLevelItem(1)->setCheckState(0, Qt::Checked);
                     // This export asks for a folder and names the file after the chapter, so the
                     // answer is the small disk's folder rather than `file`.
                     pickThenWarn(answers, QFileInfo(file).absolutePath());
                     d.mnuExportToRawClick();
                 },
                 0));
             s.trigger("actContentMulti");
         }},
        {"chapter raw text export", "Chapter.txt",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer& answers) {
             s.w.ui.rtfEditor->SetText(S(bigText()));
             answers.then(1, file).then(1); // the file; the box that says it could not be written
             s.trigger("actExportChapterDirectText");
         }},
        {"tag cloud copy", "Quillaro.tagCloud",
         [](LoadedStudio& s, const QString& file, ScriptedAnswerer&) {
             // The settings file stays where it is; the copy beside it goes to the small disk.
             TStrings tags;
             for (const QString& line : manyLines(1100))
                 tags.push_back(S(line.toUpper()));
             const std::string settings = p(QStringLiteral("Quillaro.cfg"));
             TBigIniFile ini(settings);
             ini.WriteNumberedList("GlobalTagCloud", tags);
             // A failed ASSERT leaves this function but not the test, which goes on to its own
             // checks. It can be used here because a run returns nothing.
             ASSERT_TRUE(ini.UpdateFile());
             const QString link = QFileInfo(file).absolutePath() + QStringLiteral("/Quillaro.cfg");
             // The target comes first, then the name of the link. The link lies on the small disk
             // and leads to the real settings file, so the settings can be read through it while a
             // file made beside it lands on the full disk.
             ASSERT_TRUE(QFile::link(Q(settings), link));
             TProgramSettings& prefs = s.w.prefs();
             // The studio's preferences are shared with every row, so the real path is kept and
             // put back after the cloud is built.
             const std::string kept = prefs.Paths.SettingsFileName;
             prefs.Paths.SettingsFileName = S(link);
             prefs.Settings.GatherTags = true;
             // Nothing is queued for this one: its failure is reported on the status line, not in
             // a window.
             BuildGlobalTagCloud(prefs, s.w.work(), {});
             prefs.Paths.SettingsFileName = kept;
         }},
    };
    return table;
}

// What the writer was shown: the message boxes and the status line.
QString told(LoadedStudio& s, const ScriptedAnswerer& answers)
{
    // asked() also records file choices and dialogs, so the list is narrowed to message boxes. The
    // status line is added in every case, even when empty, because some saves report there and
    // show no box.
    QStringList texts;
    for (const ScriptedAnswerer::Asked& a : answers.asked())
        if (a.kind == platform::ModalKind::Message)
            texts << a.text;
    texts << s.w.mainStatus().panelText(TMainStatus::PanelMessage);
    return texts.join(QStringLiteral(" | "));
}

} // namespace

TEST(FullDiskSaves, TheOlderFileStaysWholeAndTheWriterIsToldWhy)
{
    LoadedStudio s(3);
    const QByteArray older = "The writer's older file, kept whole.\r\n";
    int n = 0;
    for (const TSave& save : saves()) {
        SCOPED_TRACE(save.what);
        // A folder of its own for each row, Full/1, Full/2 and so on, so no file from an earlier
        // save can be mistaken for this one's.
        const QString folder = QStringLiteral("Full/") + QString::number(++n);
        ScriptedAnswerer answers;
        QString reason;
        QString file;
        {
            // The disk lasts until the end of this block, so its reason and the files are read
            // inside it. `reason` and `file` are declared outside because the reason is still
            // needed for the check that follows.
            SmallDisk disk(testenv::path(folder), kRoom);
            reason = disk.reason();
            // Written once the disk is in place, so the older file lies on it and takes a few
            // bytes of its room.
            file = testenv::writeFile(folder + QLatin1Char('/') + QLatin1String(save.file), older);
            // Emptied first, or a reason left there by the previous row could pass for this one's.
            s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
            save.run(s, file, answers);
            EXPECT_EQ(testenv::readFile(file), older);
            // Looks for names that continue the saved one after a dot, such as "Value.txt.x". The
            // file itself does not match, and hidden files are included because a temporary file
            // may be one.
            const QStringList left =
                QDir(QFileInfo(file).absolutePath()).entryList({QLatin1String(save.file) + QStringLiteral(".*")},
                                                               QDir::Files | QDir::Hidden | QDir::System);
            EXPECT_TRUE(left.isEmpty()) << "half-written: " << S(left.join(QLatin1Char(' ')));
        }
        const QString shown = told(s, answers);
        // The warning may say more than the system's reason, but must contain it word for word.
        EXPECT_TRUE(shown.contains(reason)) << S(shown.left(400));
        // An answer left over means that an expected window, most likely the warning, never
        // appeared.
        EXPECT_TRUE(answers.allAnswered());
    }
}
