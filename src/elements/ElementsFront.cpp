/*
 * Ties the element pages to the main window: it runs the set-up of each page, forwards requests to
 * the window's parts, and translates an element kind into its list widget, its record list and its
 * view. The other methods of the class reach the window through these forwarders. A new element
 * goes into the work's list first; the view then makes the row through the row maker installed at
 * set-up, and the row is looked up by GUID. init must therefore run before elements are added, and
 * after the window's widgets exist.
 */
#include "elements/ElementsFront.h"

#include "window/uMain.h"
#include "window/WorkListViews.h"
#include "chapters/ChapterEditor.h"
#include "core/uBigIni.h"
#include "elements/ElementRows.h"
#include "elements/uDLGTagEdit.h"
#include "options/OptionsFront.h"
#include "work/ListSections.h"
#include "work/OpenWork.h"

#include <QTreeWidget>

// Only stores the reference and touches nothing of the window, so it can run before the widgets
// exist. The window must outlive this object.
ElementsFront::ElementsFront(TfrmMain& main) : main_(main) {}

void ElementsFront::init()
{
    // The row makers go to the list views here, so those views must already exist; the tool bars
    // further down need the lists and the menus too.
    initRowMakers();
    initLists();
    initCharacterPanel();
    initToolBars();
    initInLists();
    initPlaces();
    initNotesPage();
    initPlanPage();
    initDictionaryPage();
    initDocumentsPage();
    initInterchange();
}

TOpenWork& ElementsFront::work() const { return main_.work(); }

TProgramSettings& ElementsFront::prefs() const { return main_.prefs(); }

QWidget* ElementsFront::window() const { return &main_; }

QAction* ElementsFront::action(const char* name) const { return main_.action(QLatin1String(name)); }

ChaptersFront& ElementsFront::chapters() const { return main_.chapters(); }

QTabWidget* ElementsFront::editorPages() const { return main_.ui.pcEditor; }

std::vector<std::string> ElementsFront::editorLines() const { return main_.ui.rtfEditor->Lines(); }

QTimer* ElementsFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ElementsFront::hourlyTimer() const { return main_.tmrHourly; }

QTimer* ElementsFront::updateTimer() const { return main_.tmrUpdate; }

TMainStatus& ElementsFront::status() const { return main_.mainStatus(); }

QStackedWidget* ElementsFront::projectPages() const { return main_.ui.nbProject; }

QProgressBar* ElementsFront::progressBar() const { return main_.ui.pbar; }

// Without an editor the result is an empty string, the same as with nothing selected.
std::string ElementsFront::editorSelText() const
{
    return main_.ui.rtfEditor ? main_.ui.rtfEditor->SelText() : std::string();
}

// Calls the timer's handler directly, so the update is done when this returns.
void ElementsFront::updateControls() const { main_.tmrUpdateControlsTimer(); }

MarkupFront& ElementsFront::markup() const { return main_.markup(); }

ReportsFront& ElementsFront::reports() const { return main_.reports(); }

void ElementsFront::openSettings() const { main_.options().actApplicationSettingsExecute(); }

void ElementsFront::helpContents() const { main_.actHelpContentsExecute(); }

bool ElementsFront::editorBusy() const { return main_.EditorBusy; }

// There is no default label, so a compiler that checks enum switches can point out a menu added
// later without a case.
QMenu* ElementsFront::pageMenu(TPageMenu which) const
{
    const TMainUi& ui = main_.ui;
    switch (which) {
    case TPageMenu::CharacterSelect: return ui.popCharDropDown;
    case TPageMenu::CharacterMultiEdit: return ui.popEditMultiChar;
    case TPageMenu::ItemSelect: return ui.popItemsDropdown;
    case TPageMenu::LocationSelect: return ui.popLocationsDropDown;
    case TPageMenu::OrganizationSelect: return ui.popOrganizationsDropDown;
    case TPageMenu::NoteSelect: return ui.popNotesDropdown;
    case TPageMenu::NoteImport: return ui.popNoteImport;
    case TPageMenu::NoteExport: return ui.popNotesExport;
    case TPageMenu::DictionarySelect: return ui.popDictDropDown;
    case TPageMenu::PlanSelect: return ui.popPlanDropDown;
    case TPageMenu::DocumentSelect: return ui.popDocu;
    }
    // Reached only by a value outside the enum; initToolBars leaves out the button on nullptr.
    return nullptr;
}

QTreeWidget* ElementsFront::listOf(TElementKind kind) const
{
    const TMainUi& ui = main_.ui;
    switch (kind) {
    case TElementKind::Character: return ui.lvCharacters;
    case TElementKind::Item: return ui.lvItems;
    case TElementKind::Location: return ui.lvLocations;
    case TElementKind::Organization: return ui.lvOrganizations;
    case TElementKind::Note: return ui.lvNotes;
    case TElementKind::Dictionary: return ui.lvDefinitions;
    case TElementKind::Plan: return ui.lvPlan;
    case TElementKind::Document: return ui.lvDocu;
    }
    return nullptr;
}

// Both the insertion into the work and the lookup of the view go through this mapping, so a new
// row turns up in the view of the list that gained the element.
TRecordList ElementsFront::recordListOf(TElementKind kind)
{
    switch (kind) {
    case TElementKind::Character: return TRecordList::Characters;
    case TElementKind::Item: return TRecordList::Items;
    case TElementKind::Location: return TRecordList::Locations;
    case TElementKind::Organization: return TRecordList::Organizations;
    case TElementKind::Note: return TRecordList::Notes;
    case TElementKind::Dictionary: return TRecordList::Dictionary;
    case TElementKind::Plan: return TRecordList::Plan;
    case TElementKind::Document: return TRecordList::Documents;
    }
    // A value outside the enum falls back to the characters, because the return type has no empty
    // value.
    return TRecordList::Characters;
}

TWorkListView& ElementsFront::listView(TElementKind kind) const { return main_.listViews()[recordListOf(kind)]; }

void ElementsFront::initRowMakers()
{
    // `kind` is captured by value, as the loop variable is gone when the maker runs. `this` is
    // captured too, so this object must live as long as the views may call their makers.
    for (TElementKind kind : {TElementKind::Character, TElementKind::Item, TElementKind::Location,
                              TElementKind::Organization, TElementKind::Note, TElementKind::Dictionary,
                              TElementKind::Plan, TElementKind::Document})
        listView(kind).SetRowMaker([this, kind](const std::string& guid) -> QTreeWidgetItem* {
            // The open work is asked for at each call, so the makers stay valid when another work
            // is opened; with no work open they give no row.
            return work().ProjectIni ? NewElementRow(*work().ProjectIni, kind, guid) : nullptr;
        });
}

QTreeWidgetItem* ElementsFront::appendElement(TElementKind kind, const std::string& guid)
{
    // A sorting list places the new row by its sort, and the work's entry goes to the same place.
    work().InsertEntry(recordListOf(kind), -1, guid);
    // Looked up by GUID and not taken as the last row, since a sorted list may have put it
    // elsewhere: "Adam" added to a list sorted by name can land first.
    return listView(kind).RowOf(guid);
}

// Used where the new row's mentions have not been counted yet; without a row there is nothing to
// mark.
void ElementsFront::addElement(TElementKind kind, const std::string& guid)
{
    if (QTreeWidgetItem* row = appendElement(kind, guid))
        ShowUncountedMentions(row, kind);
}

bool ElementsFront::projectOpen() const { return main_.work().ProjectIni != nullptr; }

void ElementsFront::ShowElementPreviews()
{
    // Each preview shows its list's selected row, and nothing without one or without a work.
    lvCharactersClick();
    // These three kinds share one panel routine, while characters, notes and documents each have
    // their own click handler, called here as if the user had clicked.
    for (TElementKind kind : {TElementKind::Item, TElementKind::Location, TElementKind::Organization})
        ShowPlacePanel(kind);
    lvNotesClick();
    lvDocuClick();
}

// An empty optional means the dialog was cancelled, which callers must keep apart from an edited
// line that is itself empty.
std::optional<std::string> ElementsFront::EditTagList(const std::string& tags)
{
    return ChooseTagList(tags, main_.prefs().SettingsIni());
}
