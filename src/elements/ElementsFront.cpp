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

bool ElementsFront::projectOpen() const { return main_.ProjectIni != nullptr; }

std::optional<std::string> ElementsFront::EditTagList(const std::string& tags)
{
    return ChooseTagList(tags, main_.Paths.SettingsFileName);
}
