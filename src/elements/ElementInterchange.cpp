// The twelve interchange commands of the element pages: export the page's elements into an
// interchange file, import a file's entries; and the character file taken in by the character
// import.
#include "elements/ElementsFront.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/CharacterRecord.h"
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
#include "window/uAsk.h"
#include "window/uMain.h"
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

const TCommandPair kCommands[] = {
    {itCharacters, "actCharExport", "actCharImport"},
    {itItems, "actItemExport", "actItemImport"},
    {itLocations, "actLocationExport", "actLocationImport"},
    {itOrganizations, "actOrgExport", "actOrgImport"},
    {itDictionary, "actDictExport", "actDictImport"},
    {itNotes, "actNotesExportInterchange", "actNotesImportInterchange"},
};

void selectEntries(int type, const std::string& fileName, std::vector<std::string>& guids)
{
    if (type == itNotes)
        SelectInterchangeNotes(fileName, guids);
    else if (type == itDictionary)
        SelectInterchangeWords(fileName, guids);
    else
        SelectInterchangeElements(fileName, guids);
}

std::string folderOf(const std::string& file) { return AddBackslash(S(QFileInfo(Q(file)).absolutePath())); }
std::string nameOf(const std::string& file) { return S(QFileInfo(Q(file)).fileName()); }

} // namespace

void ElementsFront::initInterchange()
{
    for (const TCommandPair& c : kCommands) {
        const int type = c.type;
        if (QAction* a = main_.action(QLatin1String(c.exportAction)))
            QObject::connect(a, &QAction::triggered, &main_, [this, type] { ExportInterchange(type); });
        if (QAction* a = main_.action(QLatin1String(c.importAction)))
            QObject::connect(a, &QAction::triggered, &main_, [this, type] { ImportInterchange(type); });
    }
    if (QAction* a = main_.action(QStringLiteral("actToolsInterchangeEditor"))) {
        QObject::connect(a, &QAction::triggered, &main_, [this] { actToolsInterchangeEditorExecute(); });
        a->setEnabled(true);
    }
}

void ElementsFront::ExportInterchange(int type)
{
    const TInterchangeFormat* format = InterchangeFormat(type);
    if (!projectOpen() || !format)
        return;
    TElementCommandPause pause(main_);
    const std::string file = textbox::WithExtension(
        S(platform::chooseSaveFile(&main_, QStringLiteral("Export to Interchange File..."),
                                   Q(main_.work().ProjectInterchangeDir), ToQtFileFilter(kFilter))),
        ".qlxif");
    if (file.empty())
        return;
    main_.work().ProjectInterchangeDir = folderOf(file);
    bool merge = false;
    if (type == itCharacters && QFileInfo(Q(file)).isFile())
        merge = Ask("File exists! Merge current contents with output?") != TfrmAsk::ResultNo;
    // An existing file is replaced only by the finished new one, so a failed write loses nothing.
    TBigIniFile doc(file);
    if (doc.ReadFailed()) {
        ShowWarning("Quillaro", "The interchange file could not be read: " + doc.LastError());
        return;
    }
    if (merge && doc.ReadInteger("Header", "Type", 0) != itCharacters) {
        ShowWarning("Quillaro", "Wrong format to merge in to!");
        return;
    }
    std::vector<std::string> guids;
    const QTreeWidget* lv = listOf(format->Kind);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        guids.push_back(S(lv->topLevelItem(i)->text(0)));
    selectEntries(type, main_.work().ProjectFileName, guids);
    const TInterchangeExport result = ::ExportInterchange(*main_.work().ProjectIni, doc, *format, guids, merge);
    if (!doc.UpdateFile()) {
        ShowWarning("Quillaro", "The interchange file could not be written: " + doc.LastError());
        return;
    }
    Notify(InterchangeExportMessage(type, result.Count, merge, nameOf(file)));
}

void ElementsFront::ImportInterchange(int type)
{
    const TInterchangeFormat* format = InterchangeFormat(type);
    if (!projectOpen() || !format)
        return;
    if (type == itCharacters && TrimText(main_.work().ProjectFileName).empty())
        return;
    TElementCommandPause pause(main_);
    const QString file = type == itCharacters
        ? platform::chooseOpenFile(&main_, QStringLiteral("Import from Compatible File..."),
                                   Q(AddBackslash(main_.work().ProjectInterchangeDir)),
                                   ToQtFileFilter("Compatible Files|*.qlxif;*.quilChar|Quillaro Interchange "
                                                  "Files|*.qlxif|Quillaro Character Files|*.quilChar"))
        : platform::chooseOpenFile(&main_, QStringLiteral("Import from Interchange File..."),
                                   Q(main_.work().ProjectInterchangeDir), ToQtFileFilter(kFilter));
    if (file.isEmpty())
        return;
    const std::string fileName = S(file);
    main_.work().ProjectInterchangeDir = folderOf(fileName);
    if (type == itCharacters && QFileInfo(file).suffix().toLower() == QLatin1String("quilchar")) {
        ImportCharacterFile(fileName);
        return;
    }
    if (!QFileInfo(file).isFile()) {
        Notify(InterchangeImportMessage(type, 0, 0, nameOf(fileName)));
        return;
    }
    const TBigIniFile doc(fileName);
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
        doc, *main_.work().ProjectIni, *format, guids, [lv](const std::string& g) { return ListCaptionExists(lv, g); });
    // The records and their rows go to the file in one write.
    std::vector<QTreeWidgetItem*> rows;
    for (const std::string& guid : result.Imported)
        rows.push_back(AppendElementRow(lv, *main_.work().ProjectIni, format->Kind, guid));
    if (!rows.empty()) {
        FlushWork(main_);
        main_.work().Modified = true;
    }
    if (type == itCharacters)
        for (QTreeWidgetItem* row : rows) {
            QCoreApplication::processEvents();
            lv->clearSelection();
            lv->setCurrentItem(row);
            row->setSelected(true);
        }
    Notify(InterchangeImportMessage(type, static_cast<int>(result.Imported.size()), result.Skipped,
                                    nameOf(fileName)));
}

void ElementsFront::ImportCharacterFile(const std::string& fileName)
{
    if (!QFileInfo(Q(fileName)).isFile())
        return;
    const TBigIniFile file(fileName);
    TCharacterRecord record = ReadCharacterRecord(file, "Character", TCharacterStore::File);
    // The file's own GUID, not one the reader makes up for a file without it.
    const std::string guid = TrimText(file.ReadString("Character", "UniqueID", ""));
    QTreeWidget* lv = main_.ui.lvCharacters;
    const std::string shown = nameOf(fileName);
    // Only a GUID of the proper form that names nothing in the work yet becomes a section of it.
    if (guid.empty() || ListCaptionExists(lv, guid) || !IsBracedGuid(guid) || HasSection(*main_.work().ProjectIni, guid)) {
        ShowNotice("Quillaro Import Character File", shown + "\nNot! Imported from file!");
        return;
    }
    record.GUID = guid;
    KeepKnownConnections(record.Connections, GUIDsOf(editorContext().Characters));
    WriteCharacterRecord(*main_.work().ProjectIni, guid, record, TCharacterStore::Project);
    QTreeWidgetItem* row = AppendElementRow(lv, *main_.work().ProjectIni, TElementKind::Character, guid);
    FlushWork(main_);
    main_.work().Modified = true;
    QCoreApplication::processEvents();
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    ShowNotice("Quillaro Import Character File", shown + "\nImported from file.");
}

std::function<std::unique_ptr<TInterchangeEntryEditor>(int type)> ElementsFront::interchangeEntryEditors()
{
    return [this](int type) -> std::unique_ptr<TInterchangeEntryEditor> {
        switch (type) {
        case itCharacters: return MakeCharacterEntryEditor(main_);
        case itItems: return MakeItemEntryEditor(main_);
        case itLocations: return MakeLocationEntryEditor(main_);
        case itOrganizations: return MakeOrganizationEntryEditor(main_);
        case itDictionary: return MakeDictionaryEntryEditor(main_.work(), main_.prefs());
        default: return nullptr;
        }
    };
}

void ElementsFront::actToolsInterchangeEditorExecute()
{
    TfrmDLGInterchangeEditor editor(main_.work(), interchangeEntryEditors(), &main_);
    platform::showModal(editor);
}

void ElementsFront::RunInterchangeEditor(const std::string& fileName)
{
    TfrmDLGInterchangeEditor editor(main_.work(), interchangeEntryEditors(), &main_);
    editor.LoadInterchangeFile(fileName);
    platform::showModal(editor);
}
