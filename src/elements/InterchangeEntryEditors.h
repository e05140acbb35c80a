#pragma once
// The editor dialogs of the interchange file editor, one per kind: each shows the kind's element
// editor for an entry of the file and writes the entry back on OK.
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QWidget;
class TBigIniFile;
class ElementsFront;
struct TSettings;
class TOpenWork;
class TProgramSettings;

class TInterchangeEntryEditor {
public:
    virtual ~TInterchangeEntryEditor() = default;
    // Shows the editor for the entry `guid` of `file` (a new one when `adding`). On OK with the
    // required fields filled the entry is written and `cells` receives the row's cells after its
    // GUID; false when nothing was written (a missing field has been named to the author).
    virtual bool Run(QWidget* owner, TBigIniFile& file, const std::string& guid, bool adding, QStringList& cells) = 0;
};

// The editor of interchange kind `type`; nullptr for a kind the program does not edit. The
// elements front hands one out (ElementsFront::interchangeEntryEditors).
using TInterchangeEditorMaker = std::function<std::unique_ptr<TInterchangeEntryEditor>(int type)>;

// The kinds' editors (InterchangeCharacterEntry.cpp, InterchangeDictionaryEntry.cpp,
// InterchangePlaceEntries.cpp). The element editors take their context from `elements`; the
// character editor keeps its picture choice in `settings`.
std::unique_ptr<TInterchangeEntryEditor> MakeCharacterEntryEditor(ElementsFront& elements, TSettings& settings);
std::unique_ptr<TInterchangeEntryEditor> MakeDictionaryEntryEditor(TOpenWork& work, TProgramSettings& prefs);
std::unique_ptr<TInterchangeEntryEditor> MakeItemEntryEditor(ElementsFront& elements);
std::unique_ptr<TInterchangeEntryEditor> MakeLocationEntryEditor(ElementsFront& elements);
std::unique_ptr<TInterchangeEntryEditor> MakeOrganizationEntryEditor(ElementsFront& elements);
