// Which editor the interchange file editor uses for each kind.
#include "elements/InterchangeEntryEditors.h"

#include "elements/InterchangeFormat.h"

// Makes a new editor on each call, owned by the caller. Notes have a kind number but no case here,
// so they give nullptr as an unknown number does, and the caller must check for it.
std::unique_ptr<TInterchangeEntryEditor> MakeInterchangeEntryEditor(int type, TfrmMain& main, ElementsFront& elements,
                                                                    TSettings& settings)
{
    switch (type) {
    case itCharacters: return MakeCharacterEntryEditor(elements, settings);
    case itItems: return MakeItemEntryEditor(elements);
    case itLocations: return MakeLocationEntryEditor(elements);
    case itOrganizations: return MakeOrganizationEntryEditor(elements);
    case itDictionary: return MakeDictionaryEntryEditor(main);
    default: return nullptr;
    }
}
