#include "elements/ElementsFront.h"

#include "window/uMain.h"
#include "elements/uDLGTagEdit.h"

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
