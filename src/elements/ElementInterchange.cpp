// The twelve interchange commands of the element pages: export the page's elements into an
// interchange file, import a file's entries; and the character file taken in by the character
// import.
#include "elements/ElementsFront.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "elements/CommandPause.h"
#include "elements/ElementRows.h"
#include "elements/InterchangeEntryEditors.h"
#include "elements/InterchangeFormat.h"
#include "elements/InterchangeTransfer.h"
#include "elements/TextBoxParts.h"
#include "elements/uDLGInterchangeSelector.h"
#include "elements/uDLGQLXIFEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "window/uWarning.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTreeWidget>

#include <vector>

namespace {

const char kFilter[] = "Quillaro Interchange File|*.qlxif";

struct TCommandPair {
    int type;
    const char* exportAction;
    const char* importAction;
};

// Actions are looked up by these names, which follow no common pattern (actCharExport beside
// actNotesExportInterchange), so they are spelled out. Plans and research documents have no row
// here and so no interchange commands.
const TCommandPair kCommands[] = {
    {itCharacters, "actCharExport", "actCharImport"},
    {itItems, "actItemExport", "actItemImport"},
    {itLocations, "actLocationExport", "actLocationImport"},
    {itOrganizations, "actOrgExport", "actOrgImport"},
    {itDictionary, "actDictExport", "actDictImport"},
    {itNotes, "actNotesExportInterchange", "actNotesImportInterchange"},
};

// `guids` goes in as the full list, and both callers carry on with whatever the selector leaves in
// it. The file is the one the entries live in: the project on export, the interchange file on
// import.
void selectEntries(int type, const std::string& fileName, std::vector<std::string>& guids)
{
    if (type == itNotes)
        SelectInterchangeNotes(fileName, guids);
    else if (type == itDictionary)
        SelectInterchangeWords(fileName, guids);
    else
        SelectInterchangeElements(fileName, guids);
}

// The path is made absolute first, so the remembered folder does not depend on the working
// directory: /home/u/cast.qlxif gives the folder /home/u, to which AddBackslash is applied, and
// nameOf gives cast.qlxif.
std::string folderOf(const std::string& file) { return AddBackslash(S(QFileInfo(Q(file)).absolutePath())); }
std::string nameOf(const std::string& file) { return S(QFileInfo(Q(file)).fileName()); }

} // namespace

// The window is the context object of each connection, so Qt drops them when it goes. The lambdas
// hold a bare `this`, so the front has to live as long as the actions can fire.
void ElementsFront::initInterchange()
{
    for (const TCommandPair& c : kCommands) {
        const int type = c.type;
        if (QAction* a = action(c.exportAction))
            QObject::connect(a, &QAction::triggered, window(), [this, type] { ExportInterchange(type); });
        if (QAction* a = action(c.importAction))
            QObject::connect(a, &QAction::triggered, window(), [this, type] { ImportInterchange(type); });
    }
    if (QAction* a = action("actToolsInterchangeEditor")) {
        QObject::connect(a, &QAction::triggered, window(), [this] { actToolsInterchangeEditorExecute(); });
        a->setEnabled(true);
    }
}

// Runs from the save dialog to the written file: the target document is opened, the rows' GUIDs
// are narrowed by the selector, the free ::ExportInterchange fills `doc`, and UpdateFile writes it
// out. An early return before that last step skips the write.
void ElementsFront::ExportInterchange(int type)
{
    const TInterchangeFormat* format = InterchangeFormat(type);
    if (!projectOpen() || !format)
        return;
    // Held to the end of the function, so the pause covers the modal dialogs and the write, and
    // every return ends it.
    TElementCommandPause pause(autoSaveTimer(), prefs());
    const std::string file = textbox::WithExtension(
        S(platform::chooseSaveFile(window(), QStringLiteral("Export to Interchange File..."),
                                   Q(work().ProjectInterchangeDir), ToQtFileFilter(kFilter))),
        ".qlxif");
    if (file.empty())
        return;
    work().ProjectInterchangeDir = folderOf(file);
    // Only characters are offered a merge. Any answer but No merges, so what the file holds is
    // given up on an explicit No alone.
    bool merge = false;
    if (type == itCharacters && QFileInfo(Q(file)).isFile())
        merge = Ask("File exists! Merge current contents with output?") != TfrmAsk::ResultNo;
    // An existing file is replaced only by the finished new one, so a failed write loses nothing.
    // A merge keeps what the file holds: one that cannot be read whole is left as it is.
    TIncomingIniFile read = merge ? ReadInterchangeFile(file, TIncomingUse::AsItStands) : TIncomingIniFile{std::make_unique<TBigIniFile>(file), {}};
    // Without a merge Doc is set just above, so a null one means that the file to merge into was
    // refused, with the reason in Why.
    if (!read.Doc) {
        ShowWarning("Quillaro", "The interchange file could not be read:\n" + read.Why);
        return;
    }
    TBigIniFile& doc = *read.Doc;
    if (doc.ReadFailed()) {
        ShowWarning("Quillaro", "The interchange file could not be read: " + doc.LastError());
        return;
    }
    // A merge happens for characters alone, hence the fixed itCharacters. A file without a Type
    // key reads as 0.
    if (merge && doc.ReadInteger("Header", "Type", 0) != itCharacters) {
        ShowWarning("Quillaro", "Wrong format to merge in to!");
        return;
    }
    std::vector<std::string> guids;
    // All rows are gathered, not just the selected ones, in the order shown. Column 0 is the GUID
    // for the six kinds in kCommands.
    const QTreeWidget* lv = listOf(format->Kind);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        guids.push_back(S(lv->topLevelItem(i)->text(0)));
    selectEntries(type, work().ProjectFileName, guids);
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function. The result is collected in `doc`, and UpdateFile then puts it into the file.
    const TInterchangeExport result = ::ExportInterchange(*work().ProjectIni, doc, *format, guids, merge);
    if (!doc.UpdateFile()) {
        ShowWarning("Quillaro", "The interchange file could not be written: " + doc.LastError());
        return;
    }
    Notify(InterchangeExportMessage(type, result.Count, merge, nameOf(file)));
}

// Character files branch off to ImportCharacterFile; interchange files are read, checked against
// the wanted type, narrowed by the selector and copied into the project, after which each new
// record gets its row. The paths that give up over a bad file still report through a message with
// zero counts.
void ElementsFront::ImportInterchange(int type)
{
    const TInterchangeFormat* format = InterchangeFormat(type);
    if (!projectOpen() || !format)
        return;
    if (type == itCharacters && TrimText(work().ProjectFileName).empty())
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    const QString file = type == itCharacters
        ? platform::chooseOpenFile(window(), QStringLiteral("Import from Compatible File..."),
                                   Q(AddBackslash(work().ProjectInterchangeDir)),
                                   ToQtFileFilter("Compatible Files|*.qlxif;*.quilChar|Quillaro Interchange "
                                                  "Files|*.qlxif|Quillaro Character Files|*.quilChar"))
        : platform::chooseOpenFile(window(), QStringLiteral("Import from Interchange File..."),
                                   Q(work().ProjectInterchangeDir), ToQtFileFilter(kFilter));
    if (file.isEmpty())
        return;
    const std::string fileName = S(file);
    work().ProjectInterchangeDir = folderOf(fileName);
    // The suffix is compared in lower case, so Hero.quilChar and HERO.QUILCHAR both take this
    // branch.
    if (type == itCharacters && QFileInfo(file).suffix().toLower() == QLatin1String("quilchar")) {
        ImportCharacterFile(fileName);
        return;
    }
    if (!QFileInfo(file).isFile()) {
        Notify(InterchangeImportMessage(type, 0, 0, nameOf(fileName)));
        return;
    }
    const TIncomingIniFile read = ReadInterchangeFile(fileName, TIncomingUse::TakeIn);
    if (!read.Doc) {
        ShowWarning("Quillaro", "The interchange file could not be read:\n" + read.Why);
        Notify(InterchangeImportMessage(type, 0, 0, nameOf(fileName)));
        return;
    }
    const TBigIniFile& doc = *read.Doc;
    TStrings guids;
    doc.ReadNumberedList(format->ListSection, guids);
    const int stored = doc.ReadInteger("Header", "Type", -1);
    if (stored != type) {
        ShowWarning("Quillaro", "Wrong kind of interchange file!\n\rFile is: " + InterchangeKindName(stored));
        Notify(InterchangeImportMessage(type, 0, 0, nameOf(fileName)));
        return;
    }
    selectEntries(type, fileName, guids);
    QTreeWidget* lv = listOf(format->Kind);
    const TInterchangeImport result = ::ImportInterchange(
        doc, *work().ProjectIni, *format, guids, [lv](const std::string& g) { return ListCaptionExists(lv, g); });
    // The records and their rows go to the file in one write.
    std::vector<QTreeWidgetItem*> rows;
    for (const std::string& guid : result.Imported)
        rows.push_back(appendElement(format->Kind, guid));
    // When nothing came in, the project is neither written nor marked as modified here.
    if (!rows.empty()) {
        FlushWork(work());
        work().SetModified(true);
    }
    if (type == itCharacters)
        for (QTreeWidgetItem* row : rows) {
            // Each new character becomes current in turn, with pending events handled before each;
            // after three imports the third stays selected. Item pointers are used since the
            // sorted list may place the rows anywhere.
            QCoreApplication::processEvents();
            lv->clearSelection();
            lv->setCurrentItem(row);
            row->setSelected(true);
        }
    Notify(InterchangeImportMessage(type, static_cast<int>(result.Imported.size()), result.Skipped,
                                    nameOf(fileName)));
}

// Three outcomes: a filled `why` is a failure with its reason, an empty GUID without a reason
// means nothing was taken in, and any other GUID is the new character, which gets a row, a write
// and the selection.
void ElementsFront::ImportCharacterFile(const std::string& fileName)
{
    if (!QFileInfo(Q(fileName)).isFile())
        return;
    QTreeWidget* lv = listOf(TElementKind::Character);
    const std::string shown = nameOf(fileName);
    std::string why;
    const std::string guid = ::ImportCharacterFile(work(), fileName, GUIDsOf(editorContext().Characters),
                                                   [lv](const std::string& g) { return ListCaptionExists(lv, g); }, &why);
    if (!why.empty()) {
        ShowWarning("Quillaro Import Character File", why);
        return;
    }
    if (guid.empty()) {
        ShowNotice("Quillaro Import Character File", shown + "\nNot! Imported from file!");
        return;
    }
    QTreeWidgetItem* row = appendElement(TElementKind::Character, guid);
    FlushWork(work());
    work().SetModified(true);
    QCoreApplication::processEvents();
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    ShowNotice("Quillaro Import Character File", shown + "\nImported from file.");
}

// The returned function keeps `this`, so it must not outlive the front; the two commands below
// hand it to editors that live on their own stack. Notes fall to the default and get no entry
// editor.
std::function<std::unique_ptr<TInterchangeEntryEditor>(int type)> ElementsFront::interchangeEntryEditors()
{
    return [this](int type) -> std::unique_ptr<TInterchangeEntryEditor> {
        switch (type) {
        case itCharacters: return MakeCharacterEntryEditor(*this, prefs().Settings);
        case itItems: return MakeItemEntryEditor(*this);
        case itLocations: return MakeLocationEntryEditor(*this);
        case itOrganizations: return MakeOrganizationEntryEditor(*this);
        case itDictionary: return MakeDictionaryEntryEditor(work(), prefs());
        default: return nullptr;
        }
    };
}

void ElementsFront::actToolsInterchangeEditorExecute()
{
    TfrmDLGInterchangeEditor editor(work(), interchangeEntryEditors(), window());
    platform::showModal(editor);
}

void ElementsFront::RunInterchangeEditor(const std::string& fileName)
{
    TfrmDLGInterchangeEditor editor(work(), interchangeEntryEditors(), window());
    editor.LoadInterchangeFile(fileName);
    platform::showModal(editor);
}
