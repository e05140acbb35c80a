// The characters page's add, edit and colour multi-edit, and the character file run on its own.
#include "elements/ElementsFront.h"

#include "chapters/ChapterEditor.h"
#include "chapters/uDLGStyle.h"
#include "core/ProgramSettings.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/CommandPause.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementKinds.h"
#include "elements/ImageView.h"
#include "elements/MediaPage.h"
#include "elements/uDLGNewCharacter.h"
#include "options/OptionsFront.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Takes all rows in the order the list shows now. Column 0 holds the GUID, and nameColumn says
// where the full name stands.
std::vector<TElementRef> rowsOf(const QTreeWidget* lv, int nameColumn)
{
    std::vector<TElementRef> out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = lv->topLevelItem(i);
        out.push_back({S(r->text(0)), S(r->text(1)), S(r->text(nameColumn))});
    }
    return out;
}

// The topmost selected row, whichever was clicked last; null when none is selected.
QTreeWidgetItem* firstSelected(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            return lv->topLevelItem(i);
    return nullptr;
}

// Fills the same columns 0 to 2 that rowsOf reads for the characters, so the two must change
// together.
void setCharacterRow(QTreeWidgetItem* row, const TCharacterRecord& r)
{
    row->setText(0, Q(r.GUID));
    row->setText(1, Q(r.DisplayName));
    row->setText(2, Q(r.FirstName + " " + r.LastName));
}

} // namespace

// Some of this is fixed now and some is read later. The default media folder, the author and the
// three lists are copies, so an open editor does not see later changes to them; the folder
// functions ask the work at each call. The functions hold this, so the context must not outlive
// the front.
TElementEditorContext ElementsFront::editorContext() const
{
    TElementEditorContext c;
    c.Settings = &prefs().SettingsIni();
    c.DefaultMediaDir = prefs().Settings.MediaDir;
    c.ProjectMediaDir = [this] { return work().ProjectMediaDir; };
    c.SetProjectMediaDir = [this](const std::string& folder) { work().ProjectMediaDir = folder; };
    c.ProjectExportDir = [this] { return work().ProjectExportDir; };
    c.ProjectInterchangeDir = [this] { return work().ProjectInterchangeDir; };
    c.Author = prefs().Settings.Author;
    c.Characters = rowsOf(listOf(TElementKind::Character), 2);
    c.Organizations = rowsOf(listOf(TElementKind::Organization), 2);
    c.Locations = rowsOf(listOf(TElementKind::Location), 2);
    c.OpenSettings = [this] { openSettings(); };
    c.HelpContents = [this] { helpContents(); };
    c.HelpAbout = [this] {
        if (QAction* about = action("actHelpAbout"))
            about->trigger();
    };
    return c;
}

std::string ElementsFront::editorSelection() const
{
    // A selection counts only while page 0 is in front, so text left selected there does not name
    // a new character from another page.
    if (projectPages()->currentIndex() != 0)
        return {};
    return TrimText(editorSelText());
}

bool ElementsFront::automaticRefresh() const
{
    const QAction* automatic = action("actSettingsRefreshReports");
    return automatic && automatic->isChecked();
}

bool ElementsFront::writeProject(const std::string& what)
{
    // The change is already in ProjectIni when this runs, so the commands here carry on after a
    // failure instead of undoing it.
    if (work().ProjectIni->UpdateFile())
        return true;
    ShowWarning("Quillaro", "The work could not be written; " + what + " is kept until the next save.\n" +
                                work().ProjectIni->LastError());
    return false;
}

void ElementsFront::actCharAddExecute()
{
    if (!projectOpen())
        return;
    // Made before dlg and so destroyed after it: the timers stay stopped until the dialog is gone,
    // also on the early returns.
    TElementCommandPause pause(autoSaveTimer(), prefs());
    TfrmDLGCharacter dlg(window(), editorContext());
    dlg.txtCharID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
    if (!selected.empty()) {
        dlg.txtCharDisplayName->setText(Q(selected));
        dlg.txtCharFirstName->setText(Q(selected));
    }
    dlg.offerFullNames(true);
    dlg.media->actMediaResizeToFit->setChecked(prefs().Settings.ImageResizeToFit);
    dlg.media->actMediaCenterImage->setChecked(prefs().Settings.ImageCenter);
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TCharacterRecord r = dlg.record();
    // Nothing has been written yet, so a return here leaves the work as it was. A name of blanks
    // counts as empty.
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    if (TrimText(r.FirstName).empty()) {
        ShowWarning("Quillaro", "Must at least have a First Name!");
        return;
    }
    // The record first: the list's row is made from it.
    WriteCharacterRecord(*work().ProjectIni, r.GUID, r, TCharacterStore::Project);
    addElement(TElementKind::Character, r.GUID);
    writeProject("the new character");
    takeViewerChoices(dlg, r.Portrait);
    work().SetModified(true);
    if (automaticRefresh())
        actCharRefreshExecute();
}

void ElementsFront::actCharEditExecute()
{
    QTreeWidgetItem* row = firstSelected(listOf(TElementKind::Character));
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    // Copied before the dialog opens; from here on the row is found by this GUID and the pointer
    // is not used again.
    const std::string guid = S(row->text(0));
    TfrmDLGCharacter dlg(window(), editorContext());
    TCharacterRecord stored = ReadCharacterRecord(*work().ProjectIni, guid, TCharacterStore::Project);
    // Works on the copy just read. The stored connections change only when the dialog is accepted
    // and the record written.
    KeepKnownConnections(stored.Connections, GUIDsOf(dlg.context().Characters));
    dlg.setRecord(stored);
    dlg.media->actMediaResizeToFit->setChecked(prefs().Settings.ImageResizeToFit);
    dlg.media->actMediaCenterImage->setChecked(prefs().Settings.ImageCenter);
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TCharacterRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    if (TrimText(r.FirstName).empty()) {
        ShowWarning("Quillaro", "Must at least have a first name!");
        return;
    }
    // The record stays under its own section whatever the GUID field shows.
    r.GUID = guid;
    WriteCharacterRecord(*work().ProjectIni, guid, r, TCharacterStore::Project);
    writeProject("the changed character");
    // The list re-sorts on a change of its sort column; the row is found again by its GUID.
    if (QTreeWidgetItem* shown = listOf(TElementKind::Character)->topLevelItem(IndexOfListCaption(listOf(TElementKind::Character), guid)))
        setCharacterRow(shown, r);
    takeViewerChoices(dlg, r.Portrait);
    work().SetModified(true);
    if (automaticRefresh())
        actCharRefreshExecute();
    lvCharactersClick();
}

// Both callers run this after the dialog is accepted and its names are checked, so cancelling
// keeps the earlier choices.
void ElementsFront::takeViewerChoices(const TfrmDLGCharacter& dlg, const std::string& portrait)
{
    prefs().Settings.ImageResizeToFit = dlg.media->actMediaResizeToFit->isChecked();
    prefs().Settings.ImageCenter = dlg.media->actMediaCenterImage->isChecked();
    const QFileInfo file(Q(portrait));
    // An empty path, a missing file or a folder leaves the media folder alone.
    if (!portrait.empty() && file.isFile())
        work().ProjectMediaDir = AddBackslash(S(file.absolutePath()));
}

void ElementsFront::actCharMultiEditColorExecute()
{
    QTreeWidget* lv = listOf(TElementKind::Character);
    QTreeWidgetItem* first = firstSelected(lv);
    if (!projectOpen() || !first)
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    // Reads a colour of the topmost selected character. A missing key reads as clBlack, and text
    // StringToColor refuses gives clBlack too.
    const auto colour = [&](const char* key) {
        TColor c = clBlack;
        return StringToColor(doc.ReadString(S(first->text(0)), key, "clBlack"), c) ? c : clBlack;
    };
    TfrmDLGStyle style(window());
    style.pnlFace->setVisible(false);
    style.setValues(std::string(), colour("BackColor"), colour("ForeColor"));
    if (platform::showModal(style) != QDialog::Accepted)
        return;
    // Each selected row gets both colours, also one the writer left alone: accepting the dialog
    // unchanged gives all of them the topmost row's colours.
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        if (!row->isSelected())
            continue;
        work().ProjectIni->WriteString(S(row->text(0)), "ForeColor", ColorToString(style.foreground()));
        work().ProjectIni->WriteString(S(row->text(0)), "BackColor", ColorToString(style.background()));
    }
    writeProject("the new colours");
    // The item texts have not changed, so the repaint is asked for here.
    lv->viewport()->update();
    lv->setFocus();
}

void ElementsFront::EditCharacterFile(const std::string& fileName)
{
    // No parent and no paused timers: this works on the file alone and writes no record into the
    // work.
    TfrmDLGCharacter dlg(nullptr, editorContext());
    dlg.StandAlone = true;
    dlg.setWindowFlag(Qt::Window);
    // rect().center() is the way from the dialog's corner to its middle. With the screen's middle
    // at (960, 540) and a dialog of 800 by 600 it is (399, 299), so the corner goes to (561, 241).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        dlg.move(screen->availableGeometry().center() - dlg.rect().center());
    dlg.ReadCharacterFile(fileName);
    if (platform::showModal(dlg) == QDialog::Accepted)
        dlg.WriteCharacterFile(fileName);
}
