// Adding and inserting chapters: one chapter through the add-chapter dialog, or a run of numbered
// chapters. Each new chapter gets a GUID, a chapter-list row, its section and content in the
// work's document and a store slot, and is then shown through the chapter switch.
#include "chapters/ChaptersFront.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "elements/ElementsFront.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/TagVocabulary.h"
#include "chapters/TimerPause.h"
#include "chapters/uDLGAddChapter.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"
#include "projects/ProjectsFront.h"

#include <QLabel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

// What the add-chapter dialog gives a new chapter.
struct TNewChapter {
    // Not blank, since askNewChapter gives no chapter for a title of spaces alone, but kept as
    // typed: the trimming there is only for the test.
    std::string Title;
    // Status, Importance and Act hold the position in their combo box, not its text, so reordering
    // the entries of a box would change what stored chapters mean.
    int Status = 0;
    int Importance = 0;
    std::string Summary;
    int Act = 0;
    // Trimmed and in upper case, unlike the remembered dialog input, which keeps the tags as
    // typed.
    std::string Tags;
    std::string Arc;
    std::string Viewpoint; // the character's GUID
};

namespace {

// Gives the text without spaces, tabs and line ends at both ends; a text of nothing else gives "".
// The callers use it chiefly to tell whether an input is blank.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // The length is last - first + 1. For "  a b " the first kept index is 2 and the last is 4, so
    // 3 characters from index 2 give "a b".
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// "Chapter 03", "Chapter 12": the number two digits at least.
std::string numberedTitle(int n, bool thousands)
{
    // 9 gives "Chapter 09" and 10 gives "Chapter 10". The thousands form is reached from 10
    // upwards only, so the flag makes no difference to the padded numbers.
    return n <= 9 ? "Chapter 0" + std::to_string(n)
                  : "Chapter " + (thousands ? FormatThousands(n) : std::to_string(n));
}

// The default chapter file's lines (the work's setting, else the program's), or one empty line
// when none is named or it cannot be read.
TStrings newChapterLines(const TOpenWork& work, const TProgramSettings& prefs)
{
    // A setting of spaces alone counts as not set and falls through to the program's. The file is
    // read anew on each call, so a run of chapters reads it once per chapter.
    std::string file = work.ProjectIni->ReadString("Options", "DefaultChapterFile", "");
    if (trimmed(file).empty())
        file = prefs.Settings.DefaultChapterFile;
    if (!trimmed(file).empty()) {
        // A file that can be read but gives no lines is treated like an unreadable one and falls
        // through to the single empty line.
        if (std::optional<TStrings> lines = ReadIncomingLines(file); lines && !lines->empty())
            return std::move(*lines);
    }
    // One empty line rather than no lines, so the numbered content list of a new chapter has at
    // least one entry.
    return TStrings{std::string()};
}

// Stamps the chapter's section with its creation date, time and author. It changes the document in
// memory and leaves UpdateFile to the caller, which has more to write.
void writeCreated(TOpenWork& work, const std::string& guid)
{
    TBigIniFile& doc = *work.ProjectIni;
    // The clock is read once, so that date and time belong to the same moment; two readings around
    // midnight could pair the old date with the new time.
    const QDateTime now = platform::clock().now();
    doc.WriteString(guid, "DateCreated", platform::shortDateFormat().toText(now.date()));
    doc.WriteString(guid, "TimeCreated", platform::longTimeText(now.time()));
    doc.WriteString(guid, "FirstAuthor", doc.ReadString("Properties", "Author", ""));
}

// A new chapter's record: no marker, no state, no words yet.
TChapterLine newLine(const std::string& guid, const std::string& title)
{
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = title;
    chapter.Flag = -1;
    chapter.StateIndex = 0;
    return ChapterLineOf(chapter, 0);
}

// Clears first, because the list may have other rows selected and the commands here act on the
// first selected row. Current row and selection are separate things in Qt, so both are set.
void selectOnly(QTreeWidget* lv, QTreeWidgetItem* row)
{
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
}

// Null when nothing is selected. Callers must test for it, as a click or a reload of the list can
// leave no selection.
QTreeWidgetItem* selectedRow(const QTreeWidget* lv)
{
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The new chapter's section and content; returns the content lines.
TStrings writeNewChapter(TOpenWork& work, const TProgramSettings& prefs, const std::string& guid,
                         const TNewChapter& c)
{
    TBigIniFile& doc = *work.ProjectIni;
    // These same lines are returned, so that the caller fills the store slot with exactly what
    // went into the document instead of reading the file a second time.
    const TStrings lines = newChapterLines(work, prefs);
    doc.WriteString(guid, "Title", c.Title);
    doc.WriteInteger(guid, "Status", c.Status);
    doc.WriteInteger(guid, "Importance", c.Importance);
    doc.WriteString(guid, "Summary", c.Summary);
    doc.WriteInteger(guid, "Act", c.Act);
    doc.WriteString(guid, "Tags", c.Tags);
    doc.WriteString(guid, "Arc", c.Arc);
    doc.WriteString(guid, "Viewpoint", c.Viewpoint);
    doc.WriteNumberedList(guid + "_Content", lines);
    writeCreated(work, guid);
    // Comes after the properties, the content and the creation stamp, so that one write takes them
    // all to the file.
    doc.UpdateFile();
    return lines;
}

} // namespace

// Shows the add-chapter dialog filled from the work's remembered inputs; on OK remembers them
// again and returns the chapter's properties.
std::optional<TNewChapter> ChaptersFront::askNewChapter(const std::string& proposal, bool insert)
{
    // Nothing is written to the document until the dialog is accepted with a usable title, so a
    // cancelled dialog leaves the remembered inputs as they were.
    TBigIniFile& doc = *work().ProjectIni;
    TfrmDLGAddChapter dlg(window());
    // The flag changes the wording of the dialog only; the inputs and what is remembered are
    // shared by adding and inserting.
    if (insert) {
        dlg.setWindowTitle(QStringLiteral("Insert Chapter"));
        dlg.lblHeading->setText(QStringLiteral("Insert Chapter Into Project"));
    }
    QObject::connect(dlg.btnThreeActHelp, &QToolButton::clicked, window(), [this] { showThreeActHelp(); });
    QObject::connect(dlg.btnThreeActHelp1, &QToolButton::clicked, window(), [this] { openThreeActLink(); });
    // EditTagList gives no value when there is nothing to take over, and the typed tags then stay.
    // An empty string is a value and clears them.
    QObject::connect(dlg.btnTag, &QToolButton::clicked, &dlg, [this, &dlg] {
        if (const std::optional<std::string> tags = elements().EditTagList(S(dlg.txtChapter_Tags->text())))
            dlg.txtChapter_Tags->setText(Q(*tags));
    });

    const QTreeWidget* characters = characterList();
    // Both boxes are filled in the same turn, GUID from column 0 and name from column 1, so one
    // index means the same character in both. Adding to or sorting just one of them would pair
    // names with the wrong GUIDs. Without a character list both stay empty.
    for (int i = 0; characters && i < characters->topLevelItemCount(); ++i) {
        dlg.cboViewPointGUID->addItem(characters->topLevelItem(i)->text(0));
        dlg.cboViewPoint->addItem(characters->topLevelItem(i)->text(1));
    }
    dlg.txtChapterTitle->setText(Q(proposal));
    // Puts the cursor behind the proposal, so that after "Chapter 04 - " the author can type the
    // name straight away.
    dlg.txtChapterTitle->setCursorPosition(dlg.txtChapterTitle->text().size());

    dlg.txtSummary->setText(Q(doc.ReadString("Dialogs", "AddChapter_Summary", "")));
    dlg.txtArc->setText(Q(doc.ReadString("Dialogs", "AddChapter_Arc", "")));
    dlg.cboChapter_Status->setCurrentIndex(doc.ReadInteger("Dialogs", "AddChapter_Status", 0));
    dlg.cboChapter_Importance->setCurrentIndex(doc.ReadInteger("Dialogs", "AddChapter_Importance", 0));
    dlg.txtChapter_Tags->setText(Q(doc.ReadString("Dialogs", "AddChapter_Tags", "")));
    dlg.cboAct->setCurrentIndex(doc.ReadInteger("Dialogs", "AddChapter_Act", 0));
    // What is remembered is a position in the list, which may have become shorter since. With 5
    // remembered and 3 characters now, the box is set to -1, no viewpoint; the setting below may
    // then turn that into 0, the first character.
    const int viewpoint = doc.ReadInteger("Dialogs", "AddChapter_ViewPoint", -1);
    dlg.cboViewPoint->setCurrentIndex(viewpoint >= 0 && viewpoint < dlg.cboViewPoint->count() ? viewpoint : -1);
    // Applies to any missing viewpoint, so with this setting on, a remembered choice of none also
    // becomes the first character. The count test keeps an empty box at -1.
    if (prefs().Settings.DefaultToFirstViewpoint && dlg.cboViewPoint->currentIndex() < 0 && dlg.cboViewPoint->count() > 0)
        dlg.cboViewPoint->setCurrentIndex(0);
    dlg.cboViewPointChange();

    if (platform::showModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    dlg.cboViewPointChange();

    TNewChapter c;
    c.Title = S(dlg.txtChapterTitle->text());
    if (trimmed(c.Title).empty())
        return std::nullopt; // a chapter never gets a blank title
    c.Summary = S(dlg.txtSummary->text());
    c.Arc = S(dlg.txtArc->text());
    c.Status = dlg.cboChapter_Status->currentIndex();
    c.Importance = dlg.cboChapter_Importance->currentIndex();
    c.Act = dlg.cboAct->currentIndex();
    c.Tags = trimmed(UpperCaseText(S(dlg.txtChapter_Tags->text())));
    // The GUID is taken from the parallel box instead of being looked up by name, so two
    // characters of the same name stay apart. A negative index means no viewpoint and is stored as
    // an empty GUID.
    c.Viewpoint = dlg.cboViewPointGUID->currentIndex() >= 0 ? S(dlg.cboViewPointGUID->currentText()) : "";

    // The title is left out of the remembered inputs, because each call brings its own numbered
    // proposal.
    doc.WriteString("Dialogs", "AddChapter_Summary", c.Summary);
    doc.WriteString("Dialogs", "AddChapter_Arc", c.Arc);
    doc.WriteInteger("Dialogs", "AddChapter_Status", c.Status);
    doc.WriteInteger("Dialogs", "AddChapter_Importance", c.Importance);
    doc.WriteString("Dialogs", "AddChapter_Tags", S(dlg.txtChapter_Tags->text()));
    doc.WriteInteger("Dialogs", "AddChapter_ViewPoint", dlg.cboViewPoint->currentIndex());
    doc.WriteInteger("Dialogs", "AddChapter_Act", c.Act);
    doc.UpdateFile();
    return c;
}

// Appends one chapter. The current chapter is saved before the dialog opens; after OK come the
// backup, the row, the document sections and the store slot, and only then the switch to the new
// row, which needs all of them.
void ChaptersFront::actContentAddExecute()
{
    if (!work().ProjectIni)
        return;
    QTreeWidget* lv = chapterList();
    if (shownChapterIndex() != -1)
        projects().lvProjectClick();
    // A local object, so the pause covers the dialog and all the steps below and ends on each way
    // out, the cancelled dialog included.
    TTimerPause pause({autoSaveTimer(), scenesTimer(), updateTimer(), countsTimer(), saveToProjectTimer()},
                      [this] { updateControlsNow(); });
    // Commits the editor's text while its chapter is still the shown one; further down the editor
    // gets the new chapter's lines.
    if (selectedRow(lv))
        projects().SaveCurrentChapter();

    // The number the new chapter will have: with three chapters it is the fourth. (Numbering by the
    // rows already there would propose the title of the last chapter again.)
    const std::string proposal = numberedTitle(lv->topLevelItemCount() + 1, true) + " - ";
    const std::optional<TNewChapter> chapter = askNewChapter(proposal, false);
    if (!chapter)
        return;
    // Waits for OK, so a cancelled dialog makes no backup, and runs before the row is added, so
    // the zip holds the work without the new chapter.
    if (prefs().Settings.DoBackupOnNewChapter)
        projects().ZipBeforeChange("Chapter (" + TitleAsFileName(chapter->Title) + ")");

    // This one GUID ties together the row, the document sections and the store slot; all of them
    // must be given the same value.
    const std::string guid = NewGUIDString();
    QTreeWidgetItem* row = InsertChapter(-1, guid, newLine(guid, chapter->Title));
    const TStrings lines = writeNewChapter(work(), prefs(), guid, *chapter);
    work().Chapters->AddChapterSlot(guid, ChapterStore::JoinLines(lines));
    chapterEditor()->SetLines(lines);

    selectOnly(lv, row);
    // With no chapter marked as shown, the click below cannot commit the editor's text over the
    // chapter shown before.
    shownChapterIndex() = -1;
    projects().actFileSaveExecute();
    projects().lvProjectClick();
    projects().AddAuditEntry("AddChapter", chapter->Title);
}

// Works like the single add, but needs a selected row, whose index gives the place for the new
// one.
void ChaptersFront::actContentInsertChapterExecute()
{
    QTreeWidget* lv = chapterList();
    if (!work().ProjectIni || !selectedRow(lv))
        return;
    projects().SaveCurrentChapter();
    if (shownChapterIndex() != -1)
        projects().lvProjectClick();
    // Any answer but yes skips just this save; the insert goes on and the work is saved at its
    // end.
    if (work().IsModified() && Ask("File is modified, save first?") == TfrmAsk::ResultYes)
        projects().actFileSaveExecute();
    TTimerPause pause({autoSaveTimer(), scenesTimer(), updateTimer(), countsTimer(), saveToProjectTimer()});
    // Looked up again, since the save, the switch and the question have run since the first test
    // and the selection may have changed.
    QTreeWidgetItem* selected = selectedRow(lv);
    if (!selected)
        return;
    // InsertChapter gets this index, where the two add commands pass -1 to append.
    const int position = lv->indexOfTopLevelItem(selected);

    const std::optional<TNewChapter> chapter =
        askNewChapter(numberedTitle(lv->topLevelItemCount(), true), true);
    if (!chapter)
        return;
    if (prefs().Settings.DoBackupOnNewChapter)
        projects().ZipBeforeChange("Inserted Chapter (" + TitleAsFileName(chapter->Title) + ")");

    const std::string guid = NewGUIDString();
    QTreeWidgetItem* row = InsertChapter(position, guid, newLine(guid, chapter->Title));
    const TStrings lines = writeNewChapter(work(), prefs(), guid, *chapter);
    work().Chapters->AddChapterSlot(guid, ChapterStore::JoinLines(lines));
    work().ProjectIni->UpdateFile();

    selectOnly(lv, row);
    shownChapterIndex() = -1;
    projects().lvProjectClick();
    projects().AddAuditEntry("InsertChapter", chapter->Title);
    projects().actFileSaveExecute();
}

// Appends a run of chapters without asking for their properties. Each turn of the loop carries one
// chapter through row, document, store slot and display before the next begins.
void ChaptersFront::actContentAddMultipleChaptersExecute()
{
    if (!work().ProjectIni)
        return;
    QTreeWidget* lv = chapterList();
    QProgressBar* bar = progressBar();
    TTimerPause pause({autoSaveTimer(), scenesTimer(), saveToProjectTimer()}, [this, bar] {
        if (bar) {
            bar->setMaximum(0);
            bar->setValue(0);
        }
        editorBusy() = false;
    });
    if (selectedRow(lv))
        projects().SaveCurrentChapter();

    TfrmDLGAddMulti dlg(window());
    // The run starts at the number the first new chapter will have, as a single add proposes.
    dlg.seCountFrom->setValue(lv->topLevelItemCount() + 1);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const int n = dlg.seChapters->value();
    if (n <= 0)
        return;
    const int countFrom = dlg.seCountFrom->value();
    if (bar)
        bar->setMaximum(n);
    // One backup serves the whole run, taken before the first chapter is added.
    if (prefs().Settings.DoBackupOnNewChapter)
        projects().ZipBeforeChange("MultiChapterAdd");

    TBigIniFile& doc = *work().ProjectIni;
    for (int i = 0; i < n; ++i) {
        if (bar)
            bar->setValue(i);
        // With three chapters in the list, a proposed start of 4 and two to add, the titles are
        // "Chapter 04" and "Chapter 05". No thousands separator is used here, unlike in the single
        // add.
        const std::string title = numberedTitle(i + countFrom, false);
        const std::string guid = NewGUIDString();
        QTreeWidgetItem* row = InsertChapter(-1, guid, newLine(guid, title));
        // Only the title and creation stamp are written; status, tags and the rest get no entry,
        // so readers of the section must supply defaults.
        doc.WriteString(guid, "Title", title);
        writeCreated(work(), guid);
        doc.UpdateFile();
        const TStrings lines = newChapterLines(work(), prefs());
        doc.WriteNumberedList(guid + "_Content", lines);
        work().Chapters->AddChapterSlot(guid, ChapterStore::JoinLines(lines));
        doc.UpdateFile();

        selectOnly(lv, row);
        shownChapterIndex() = -1;
        projects().lvProjectClick();
        // Shown once more with itself as the shown chapter: the switch commits its full record.
        shownChapterIndex() = lv->indexOfTopLevelItem(row);
        projects().lvProjectClick();
        // Lets the progress bar and the list repaint during a long run.
        QCoreApplication::processEvents();
        projects().AddAuditEntry("AddChapter", title);
    }
    Notify("Added (" + std::to_string(n) + ") Chapters.");
    // Set after the loop because, unlike the other two commands, this one does not end with a file
    // save.
    work().SetModified(true);
}
