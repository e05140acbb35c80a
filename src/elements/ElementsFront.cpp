#include "elements/ElementsFront.h"

#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "elements/uDLGTagEdit.h"
#include "options/OptionsFront.h"

ElementsFront::ElementsFront(TfrmMain& main) : main_(main) {}

void ElementsFront::init()
{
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

QTreeWidget* ElementsFront::chapterList() const { return main_.ui.lvProject; }

QTabWidget* ElementsFront::editorPages() const { return main_.ui.pcEditor; }

std::vector<std::string> ElementsFront::editorLines() const { return main_.ui.rtfEditor->Lines(); }

QTimer* ElementsFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ElementsFront::hourlyTimer() const { return main_.tmrHourly; }

QTimer* ElementsFront::updateTimer() const { return main_.tmrUpdate; }

TMainStatus& ElementsFront::status() const { return main_.mainStatus(); }

QStackedWidget* ElementsFront::projectPages() const { return main_.ui.nbProject; }

QProgressBar* ElementsFront::progressBar() const { return main_.ui.pbar; }

std::string ElementsFront::editorSelText() const
{
    return main_.ui.rtfEditor ? main_.ui.rtfEditor->SelText() : std::string();
}

void ElementsFront::updateControls() const { main_.tmrUpdateControlsTimer(); }

MarkupFront& ElementsFront::markup() const { return main_.markup(); }

ReportsFront& ElementsFront::reports() const { return main_.reports(); }

void ElementsFront::openSettings() const { main_.options().actApplicationSettingsExecute(); }

void ElementsFront::helpContents() const { main_.actHelpContentsExecute(); }

bool ElementsFront::editorBusy() const { return main_.EditorBusy; }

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

bool ElementsFront::projectOpen() const { return main_.work().ProjectIni != nullptr; }

void ElementsFront::ShowElementPreviews()
{
    // Each preview shows its list's selected row, and nothing without one or without a work.
    lvCharactersClick();
    for (TElementKind kind : {TElementKind::Item, TElementKind::Location, TElementKind::Organization})
        ShowPlacePanel(kind);
    lvNotesClick();
    lvDocuClick();
}

std::optional<std::string> ElementsFront::EditTagList(const std::string& tags)
{
    return ChooseTagList(tags, main_.prefs().Paths.SettingsFileName);
}
