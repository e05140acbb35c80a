// Which editor the interchange file editor uses for each kind.
#include "elements/InterchangeEntryEditors.h"

#include "elements/InterchangeFormat.h"

std::unique_ptr<TInterchangeEntryEditor> MakeInterchangeEntryEditor(int type, TfrmMain& main)
{
    switch (type) {
    case itCharacters: return MakeCharacterEntryEditor(main);
    case itItems: return MakeItemEntryEditor(main);
    case itLocations: return MakeLocationEntryEditor(main);
    case itOrganizations: return MakeOrganizationEntryEditor(main);
    case itDictionary: return MakeDictionaryEntryEditor(main);
    default: return nullptr;
    }
}
