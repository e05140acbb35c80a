#include "elements/ElementsFront.h"

#include "window/uMain.h"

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

bool ElementsFront::projectOpen() const { return main_.ProjectIni != nullptr; }
