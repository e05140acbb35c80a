/*
 * Edits interchange files, each holding entries of one kind, in a list with one row per entry.
 * LoadInterchangeFile reads a file into ini_, takes the kind into type_ and fills the list;
 * adding, editing and deleting change ini_ and the rows, then SaveInterchangeList writes both to
 * disk at once. fileName_, ini_ and type_ describe the same open file and change together on a
 * successful load. The commands are QActions found by name, shared by tool bar, menus and
 * shortcuts, and a timer enables them according to file, kind and selection.
 */
#include "elements/uDLGQLXIFEditor.h"

#include "core/IncomingIniFile.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "elements/InterchangeEntryEditors.h"
#include "elements/InterchangeFormat.h"
#include "elements/InterchangeTransfer.h"
#include "elements/TextBoxParts.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "work/OpenWork.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/WriterText.h"
#include "window/uWarning.h"

#include <QAction>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

const char kFilter[] = "Quillaro Interchange File|*.qlxif";

// One command of the editor. The name becomes the object name of its QAction and is the key by
// which action() finds it again; the hint serves as both tool tip and status tip.
struct TActionDef {
    const char* name;
    const char* caption;
    const char* keys;
    const char* hint;
};

// A name passed to action() or listed in the tool bar groups has to stand here, spelled the same:
// findChild gives null for an unknown name, and the callers use the result directly.
const TActionDef kActions[] = {
    {"actFileGlobalNew", "New", "Ctrl+N", "Show new file selection menu to create a new Interchange File"},
    {"actNewChar", "New - Character", "Ctrl+Shift+2", ""},
    {"actNewItem", "New - Item", "Ctrl+Shift+3", ""},
    {"actNewLocation", "New - Location", "Ctrl+Shift+4", ""},
    {"actNewOrganization", "New - Organization", "Ctrl+Shift+5", ""},
    {"actNewDictionary", "New - Dictionary", "Ctrl+Shift+7", ""},
    {"actFileOpen", "Open", "Ctrl+O", "Load Interchange File from disk"},
    {"actFileSave", "Save", "Ctrl+S", "Save current Interchange File to disk"},
    {"actFileSaveAs", "Save As...", "F12",
     "File current Interchange File to another filename and continue to work on the newly selected file"},
    {"actGlobalAdd", "Add...", "Ctrl+A", "Add item according to file type"},
    {"actGlobalEdit", "Edit...", "Ctrl+E", "Edit item according to file type"},
    {"actGlobalDelete", "Delete...", "Ctrl+Del", "Delete item according to file type"},
    {"actCheckAll", "Check &All", "Alt+Shift+A", "Check all items"},
    {"actCheckInvert", "Check - Invert", "Alt+Shift+I",
     "Invert checked items, what is checked will be unchecked and vice versa"},
    {"actCheckNone", "Check None", "Alt+Shift+N", "Uncheck all items"},
    {"actFileClose", "Exit", "Ctrl+F4", "Close this editor"},
};

// The element picture of each kind's rows.
int rowImage(int type)
{
    // The numbers are set one by one because they do not simply count on: 4 is not used here and
    // dictionary rows take 5. A kind without a picture gives -1.
    switch (type) {
    case itCharacters: return 0;
    case itItems: return 1;
    case itLocations: return 2;
    case itOrganizations: return 3;
    case itDictionary: return 5;
    default: return -1;
    }
}

// Tells whether the kind lies in the range from characters to dictionary. It is tested before a
// format is looked up from a file's own type, so the -1 of a file without one does not reach
// InterchangeFormat.
bool editable(int type) { return type >= itCharacters && type <= itDictionary; }

std::string nameOnly(const std::string& file) { return S(QFileInfo(Q(file)).fileName()); }

} // namespace

// The editors argument makes the entry editor for a kind and may give null, so its results are
// tested before use. No file is loaded here: while fileName_ is empty the timer keeps the list and
// the file commands disabled.
TfrmDLGInterchangeEditor::TfrmDLGInterchangeEditor(TOpenWork& work, TInterchangeEditorMaker editors, QWidget* parent)
    : QDialog(parent), work_(work), editors_(std::move(editors))
{
    setObjectName(QStringLiteral("frmDLGInterchangeEditor"));
    setWindowTitle(QStringLiteral("Interchange File Editor"));
    resize(705, 580);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 6);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setAutoFillBackground(true);
    top->setStyleSheet(QStringLiteral("#pnlTop { background: white; }"));
    auto* topRow = new QVBoxLayout(top);
    stHeader = new QLabel(QStringLiteral("QLXIF (Interchange File) Editor"), top);
    stHeader->setObjectName(QStringLiteral("stHeader"));
    QFont f = stHeader->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    stHeader->setFont(f);
    topRow->addWidget(stHeader);
    col->addWidget(top);

    tbQLXIF = new QToolBar(this);
    tbQLXIF->setObjectName(QStringLiteral("tbQLXIF"));
    col->addWidget(tbQLXIF);

    lvItems = new QTreeWidget(this);
    lvItems->setObjectName(QStringLiteral("lvItems"));
    lvItems->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Display Name"), QString(), QString()});
    lvItems->setColumnWidth(0, 250);
    // The name takes the rest of the width; the two caption-less columns hold no more than
    // bookkeeping of the kind's editor and stay out of sight, so the list needs no sideways scroll.
    lvItems->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvItems->setColumnHidden(2, true);
    lvItems->setColumnHidden(3, true);
    lvItems->setRootIsDecorated(false);
    lvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvItems->header()->setSectionsClickable(false);
    lvItems->header()->setStretchLastSection(false);
    lvItems->setContextMenuPolicy(Qt::CustomContextMenu);
    col->addWidget(lvItems, 1);

    auto* buttons = new QDialogButtonBox(this);
    btnClose = buttons->addButton(QDialogButtonBox::Close);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Press Close to exit this editor"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(6, 0, 6, 0);
    bottom->addWidget(buttons);
    col->addLayout(bottom);

    // Has to come after tbQLXIF, which it fills, and before the first tmrUpdateTimer, which looks
    // the actions up by name.
    buildActions();
    connect(lvItems, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The enabled states can be up to 150 ms old, so they are brought up to date first;
        // otherwise a quick double click on a newly selected row could find Edit still disabled.
        tmrUpdateTimer();
        if (action("actGlobalEdit")->isEnabled())
            actGlobalEditExecute();
    });
    connect(lvItems, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popItems->popup(lvItems->viewport()->mapToGlobal(at)); });

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(150);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    tmrUpdateTimer();
}

TfrmDLGInterchangeEditor::~TfrmDLGInterchangeEditor() = default;

// Searches the dialog's children by object name, so it works once buildActions has created them.
QAction* TfrmDLGInterchangeEditor::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void TfrmDLGInterchangeEditor::buildActions()
{
    for (const TActionDef& d : kActions) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        a->setShortcut(QKeySequence(QLatin1String(d.keys)));
        a->setToolTip(QString::fromUtf8(d.hint));
        a->setStatusTip(QString::fromUtf8(d.hint));
        // An action belonging to the dialog itself answers to its shortcut while the dialog is
        // active, even one that is not on the tool bar, such as New - Character.
        addAction(a);
    }
    // Connects a command to its code. The name is looked up at once, so the loop above must have
    // made the actions.
    const auto on = [this](const char* name, std::function<void()> run) {
        connect(action(name), &QAction::triggered, this, [run] { run(); });
    };
    popNew = new QMenu(this);
    popNew->setObjectName(QStringLiteral("popNew"));
    const std::pair<const char*, int> news[] = {{"actNewChar", itCharacters},
                                                {"actNewItem", itItems},
                                                {"actNewLocation", itLocations},
                                                {"actNewOrganization", itOrganizations},
                                                {"actNewDictionary", itDictionary}};
    for (const auto& [name, type] : news) {
        // A plain copy for the lambda, because capturing a structured binding is not allowed
        // before C++20.
        const int t = type;
        on(name, [this, t] { NewFile(t); });
        popNew->addAction(action(name));
    }
    on("actFileGlobalNew", [this] { popNew->popup(QCursor::pos()); });
    on("actFileOpen", [this] { actFileOpenExecute(); });
    on("actFileSave", [this] { actFileSaveExecute(); });
    on("actFileSaveAs", [this] { actFileSaveAsExecute(); });
    on("actGlobalAdd", [this] { actGlobalAddExecute(); });
    on("actGlobalEdit", [this] { actGlobalEditExecute(); });
    on("actGlobalDelete", [this] { actGlobalDeleteExecute(); });
    on("actCheckAll", [this] { actCheckAllExecute(); });
    on("actCheckInvert", [this] { actCheckInvertExecute(); });
    on("actCheckNone", [this] { actCheckNoneExecute(); });
    on("actFileClose", [this] { close(); });

    btnNew = new QToolButton(tbQLXIF);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    // A click on the button runs the New command, which opens the menu at the mouse pointer; the
    // arrow beside it opens the same menu at the button.
    btnNew->setDefaultAction(action("actFileGlobalNew"));
    btnNew->setMenu(popNew);
    btnNew->setPopupMode(QToolButton::MenuButtonPopup);
    tbQLXIF->addWidget(btnNew);
    const std::vector<std::vector<const char*>> groups = {
        {"actFileOpen"},     {"actFileSave"},     {"actFileSaveAs"}, {"actGlobalAdd", "actGlobalEdit"},
        {"actGlobalDelete"}, {"actCheckAll", "actCheckInvert"}, {"actCheckNone"}, {"actFileClose"}};
    // Each inner list is one block of the bar, led by its own separator.
    for (const std::vector<const char*>& group : groups) {
        tbQLXIF->addSeparator();
        for (const char* name : group)
            tbQLXIF->addAction(action(name));
    }
    // Wide enough for every command of the tool bar, Exit included, in the desktop's font.
    resize(std::max(width(), tbQLXIF->sizeHint().width() + 2), height());

    popItems = new QMenu(this);
    popItems->setObjectName(QStringLiteral("popItems"));
    // A separate action, so that the menu can have its own caption and show the key; triggering it
    // passes on to actGlobalAdd, which keeps one route for adding.
    QAction* add = popItems->addAction(QStringLiteral("&Add"));
    add->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    add->setShortcutVisibleInContextMenu(true);
    connect(add, &QAction::triggered, action("actGlobalAdd"), &QAction::trigger);
    popItems->addAction(action("actGlobalEdit"));
    popItems->addSeparator();
    popItems->addAction(action("actGlobalDelete"));
    popItems->addSeparator();
    popItems->addActions({action("actCheckAll"), action("actCheckInvert")});
    popItems->addSeparator();
    popItems->addAction(action("actCheckNone"));
}

// Shows the file name without its folder, so /work/cast.qlxif appears as cast.qlxif, followed by
// the kind.
void TfrmDLGInterchangeEditor::setTitle()
{
    ShowWriterTitle(*this, Q(nameOnly(fileName_) + " :: " + InterchangeKindName(type_)));
}

// Replaces the open document and list by those of the given file. There are three outcomes besides
// success: a missing file changes nothing but the title, a refused file leaves the editor empty,
// and a file of unknown kind stays open without rows.
void TfrmDLGInterchangeEditor::LoadInterchangeFile(const std::string& fileName)
{
    if (!QFileInfo(Q(fileName)).isFile()) {
        setTitle();
        return;
    }
    // Let go before reading, because the file to read may be the one that is open. If reading
    // fails, ini_ stays null, and saving, adding, editing and deleting then return at once.
    ini_.reset();
    TIncomingIniFile read = ReadInterchangeFile(fileName, TIncomingUse::AsItStands);
    if (!read.Doc) {
        // Nothing of a file refused is shown, so nothing of it can be written back.
        fileName_.clear();
        lvItems->clear();
        setTitle();
        ShowWarning("Quillaro", "The interchange file could not be opened:\n" + read.Why);
        return;
    }
    fileName_ = fileName;
    ini_ = std::move(read.Doc);
    // A header without a type gives -1, which editable turns down.
    type_ = ini_->ReadInteger("Header", "Type", -1);
    TStrings guids;
    // For an unknown kind format is null and guids stays empty, so the loop below does not run and
    // format is not used there. Anyone who fills guids in another way has to keep this link.
    const TInterchangeFormat* format = editable(type_) ? InterchangeFormat(type_) : nullptr;
    if (format)
        ini_->ReadNumberedList(format->ListSection, guids);
    else
        ShowWarning("Quillaro", "Unknown Interchange Type!");
    lvItems->clear();
    // Each GUID is also the name of the section that holds the entry. An entry without a display
    // name still gets a row, with that cell empty.
    for (const std::string& guid : guids) {
        auto* row = new TListRow(lvItems, QStringList{Q(guid), Q(ini_->ReadString(guid, format->DisplayKey, "")),
                                                             QString(), QString(), QString(), QString()});
        row->setData(0, kImageIndexRole, rowImage(type_));
        row->setIcon(0, ElementKindIcon(InterchangeFormat(type_)->Kind));
        // A row shows a check box once its check state has been set; the ticks decide what
        // actGlobalDeleteExecute removes.
        row->setCheckState(0, Qt::Unchecked);
    }
    setTitle();
}

// Writes the open document to disk with the list as it stands. Without a document it returns
// before touching fileName_.
void TfrmDLGInterchangeEditor::SaveInterchangeList(const std::string& fileName)
{
    if (!ini_)
        return;
    fileName_ = fileName;
    if (const TInterchangeFormat* format = editable(type_) ? InterchangeFormat(type_) : nullptr) {
        // The stored list is rebuilt from column 0 of the rows, so their order and number are what
        // the file gets. The sections of the entries are not touched here.
        TStrings guids;
        for (int i = 0; i < lvItems->topLevelItemCount(); ++i)
            guids.push_back(S(lvItems->topLevelItem(i)->text(0)));
        ini_->WriteNumberedList(format->ListSection, guids);
    }
    // UpdateFile is given no name, so the fileName argument does not redirect the output. The
    // callers pass fileName_, and saving under another name goes through actFileSaveAsExecute.
    if (!ini_->UpdateFile())
        ShowWarning("Quillaro", "The interchange file could not be written: " + ini_->LastError());
    setTitle();
}

// Asks for a file, writes an empty document of the given kind to it and opens the result.
// Cancelling the file dialog leaves the current document open.
void TfrmDLGInterchangeEditor::NewFile(int type)
{
    // The first new file starts from the project's interchange folder, later ones from the folder
    // chosen last.
    if (lastNewFolder_.empty())
        lastNewFolder_ = work_.ProjectInterchangeDir;
    const std::string file = textbox::WithExtension(
        S(platform::chooseSaveFile(this, QStringLiteral("Copy Interchange To..."), Q(lastNewFolder_),
                                   ToQtFileFilter(kFilter))),
        ".qlxif");
    if (file.empty())
        return;
    lastNewFolder_ = AddBackslash(S(QFileInfo(Q(file)).absolutePath()));
    // The open document goes first: it may be the file being replaced.
    ini_.reset();
    {
        // The save dialog confirmed the overwrite: the file starts over as one of this kind.
        TBigIniFile doc(file);
        ClearDocument(doc);
        doc.WriteInteger("Header", "Type", type);
        if (!doc.UpdateFile()) {
            ShowWarning("Quillaro", "The interchange file could not be written: " + doc.LastError());
            return;
        }
    }
    // The block above has ended, so doc is gone before the same file is opened again. Loading it
    // sets fileName_, type_ and the list just as for a file picked with Open.
    LoadInterchangeFile(file);
}

void TfrmDLGInterchangeEditor::actFileOpenExecute()
{
    const std::string folder = work_.ProjectInterchangeDir;
    // Creates the folder when it is missing, so the file dialog can start in it.
    if (!folder.empty())
        QDir().mkpath(Q(folder));
    const QString file = platform::chooseOpenFile(this, QStringLiteral("Open Interchange File"), Q(folder),
                                                  ToQtFileFilter(kFilter));
    if (file.isEmpty())
        return;
    LoadInterchangeFile(S(file));
}

void TfrmDLGInterchangeEditor::actFileSaveExecute()
{
    // Does nothing while no file is open, which also covers the state after a refused file.
    if (!fileName_.empty())
        SaveInterchangeList(fileName_);
}

// Saves the current file, copies it to the chosen name and goes on with the copy.
void TfrmDLGInterchangeEditor::actFileSaveAsExecute()
{
    if (fileName_.empty())
        return;
    const std::string folder = work_.ProjectInterchangeDir;
    if (!folder.empty())
        QDir().mkpath(Q(folder));
    const std::string target = textbox::WithExtension(
        S(platform::chooseSaveFile(this, QStringLiteral("Copy Interchange To..."), Q(folder),
                                   ToQtFileFilter(kFilter))),
        ".qlxif");
    if (target.empty())
        return;
    // The copy is made from the file on disk, not from the open document, so the list has to be
    // written first. The file worked on so far is thereby saved too.
    SaveInterchangeList(fileName_);
    // Choosing the current file again ends here: the save above has done the work, and copying a
    // file onto itself is avoided.
    if (QFileInfo(Q(target)).absoluteFilePath() == QFileInfo(Q(fileName_)).absoluteFilePath())
        return;
    if (!CopyFileKeepTime(fileName_, target)) {
        ShowWarning("Quillaro", "The copy could not be written: " + target);
        return;
    }
    // From here on fileName_ names the copy, so later changes no longer reach the earlier file.
    LoadInterchangeFile(target);
}

// Lets the editor of the file's kind fill in a new entry and adds a row if it is accepted. The
// list is saved afterwards whether or not a row was added.
void TfrmDLGInterchangeEditor::actGlobalAddExecute()
{
    if (!ini_)
        return;
    if (std::unique_ptr<TInterchangeEntryEditor> editor = editors_(type_)) {
        // The GUID is made before the editor runs, which receives it together with the document.
        // If the editor is cancelled, no row carries that GUID and the saved list does not name
        // it.
        const std::string guid = NewGUIDString();
        QStringList cells;
        if (editor->Run(this, *ini_, guid, true, cells)) {
            // The GUID takes column 0 and the editor's cells follow from column 1, the same layout
            // that loading uses.
            auto* row = new TListRow(lvItems, QStringList{Q(guid)} + cells);
            row->setData(0, kImageIndexRole, rowImage(type_));
            row->setIcon(0, ElementKindIcon(InterchangeFormat(type_)->Kind));
            row->setCheckState(0, Qt::Unchecked);
        }
    }
    SaveInterchangeList(fileName_);
}

void TfrmDLGInterchangeEditor::actGlobalEditExecute()
{
    QTreeWidgetItem* row = lvItems->currentItem();
    // The current row may be unselected, and Edit then has nothing to work on.
    if (!ini_ || !row || !row->isSelected())
        return;
    if (std::unique_ptr<TInterchangeEntryEditor> editor = editors_(type_)) {
        QStringList cells;
        // The first cell goes to column 1, because column 0 keeps the GUID, which names the
        // entry's section and must stay the same. Cells are copied after acceptance; a cancelled
        // edit leaves the row alone.
        if (editor->Run(this, *ini_, S(row->text(0)), false, cells))
            for (int i = 0; i < cells.size(); ++i)
                row->setText(i + 1, cells[i]);
    }
    SaveInterchangeList(fileName_);
}

// Removes the ticked entries, with every section listed for them, from document and list. The
// ticks decide what goes, not the selection: a current row is needed to get past the first test,
// but stays if it is not ticked.
void TfrmDLGInterchangeEditor::actGlobalDeleteExecute()
{
    if (!ini_ || !lvItems->currentItem())
        return;
    // Only No keeps the entries; closing the question goes on.
    if (Ask("Are you sure, there is no undo?") == TfrmAsk::ResultNo)
        return;
    // Without a known format the sections to erase cannot be listed, so nothing is removed.
    const TInterchangeFormat* format = editable(type_) ? InterchangeFormat(type_) : nullptr;
    if (!format)
        return;
    // Every section the window or an export writes for an entry, and the older names.
    std::set<std::string> suffixes = {"_LinkedMedia", "_BIO"};
    // Several sources may name the same suffix, and the set keeps it once. For an entry with the
    // GUID G1, the sections G1, G1_BIO and G1_LinkedMedia are erased, plus one for each suffix
    // gathered here.
    for (const char* s : format->Texts)
        suffixes.insert(s);
    for (const TInterchangeRows& r : format->Rows)
        suffixes.insert(r.Suffix);
    for (const char* s : ElementKindInfo(format->Kind).Erased)
        suffixes.insert(s);
    // Counts down so that a removed row does not move those still to be visited. With rows 0 and 1
    // ticked, counting up would take row 0, turn row 1 into row 0 and pass it by.
    for (int i = lvItems->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lvItems->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const std::string guid = S(row->text(0));
        ini_->EraseSection(guid);
        for (const std::string& s : suffixes)
            ini_->EraseSection(guid + s);
        delete lvItems->takeTopLevelItem(i);
    }
    // Saved once after the loop, so the shorter list and the erased sections reach the file
    // together.
    SaveInterchangeList(fileName_);
}

// Mode 0 ticks the rows, 1 clears them and 2 inverts them. In mode 2 a ticked row makes the
// condition false and ends unticked, and an unticked one ends ticked.
void TfrmDLGInterchangeEditor::setTicks(int mode)
{
    for (int i = 0; i < lvItems->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvItems->topLevelItem(i);
        const bool ticked = row->checkState(0) == Qt::Checked;
        row->setCheckState(0, (mode == 0 || (mode == 2 && !ticked)) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmDLGInterchangeEditor::actCheckAllExecute() { setTicks(0); }
void TfrmDLGInterchangeEditor::actCheckNoneExecute() { setTicks(1); }
void TfrmDLGInterchangeEditor::actCheckInvertExecute() { setTicks(2); }

// Runs every 150 ms, once from the constructor and before a double click is acted on. While a file
// is open, each run asks editors_ for an editor just to see whether there is one and drops it
// again, so making an editor has to stay quick and without side effects.
void TfrmDLGInterchangeEditor::tmrUpdateTimer()
{
    const bool file = !fileName_.empty();
    // The file test comes first, so an editor without a file has no usable row. The current row
    // also has to be selected, the same condition that actGlobalEditExecute tests.
    const bool row = file && lvItems->currentItem() && lvItems->currentItem()->isSelected();
    // Add and Edit only where this kind has an editor: nothing looks usable that does nothing.
    const bool kindEditor = file && editors_(type_) != nullptr;
    action("actFileSave")->setEnabled(file);
    action("actFileSaveAs")->setEnabled(file);
    action("actGlobalAdd")->setEnabled(kindEditor);
    action("actGlobalEdit")->setEnabled(kindEditor && row);
    action("actGlobalDelete")->setEnabled(row);
    lvItems->setEnabled(file);
}
