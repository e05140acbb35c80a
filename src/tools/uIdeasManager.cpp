/*
 * Shows the ideas of one document as coloured rows with tick boxes and saves changes back to it.
 * LoadIdeasFile checks a document, fills the list through fillRow and starts an edit in edit_;
 * SaveIdeasFile hands that edit the ticks, the row GUIDs and the column widths and has it write
 * them. The GUID in the hidden last column ties a row to its section in the document. An empty
 * DocumentFileName means that nothing is open, and saving it does nothing. The New, Open and Exit
 * commands save the current document before they go on.
 */
#include "tools/uIdeasManager.h"

#include "core/ListHelpers.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"
#include "work/OpenWork.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "tools/IdeasDocument.h"
#include "tools/ToolDocumentCopies.h"
#include "tools/ToolDocumentEdit.h"
#include "core/FileRoutines.h"
#include "core/SettingsPaths.h"
#include "projects/SideDocumentCheck.h"
#include "window/uWarning.h"
#include "window/WriterText.h"

#include <QAction>
#include <QDate>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// One width for each column, in the order of the captions given in the constructor. The last
// belongs to the hidden GUID column, for which columnWidths also reports 1.
const int kDesignedWidths[kIdeaColumns] = {120, 80, 250, 350, 150, 150, 350, 150, 1};

// `image` indexes the three colours directly, so it must be 0, 1 or 2. The result is a 12-pixel
// disc centred in a transparent 16-pixel square.
QIcon statusIcon(int image)
{
    static const QColor colours[] = {QColor(0x4a, 0x90, 0xd9), QColor(0xe6, 0x9b, 0x00), QColor(0x2e, 0xa0, 0x43)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[image]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pm);
}

// Draws each idea row in its own colours.
class TIdeaRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // fillRow stores the colours on column 0 only, so each cell asks the first cell of its
        // row. That gives the whole row one pair of colours.
        const QModelIndex first = index.siblingAtColumn(0);
        const bool selected = option->state & QStyle::State_Selected;
        const TIdeaRowColours c = IdeaRowColours(first.data(kIdeaForeColorRole).toString(),
                                                 first.data(kIdeaBackColorRole).toString(), selected);
        // Both palette roles are set because the style draws a selected cell with HighlightedText
        // and an ordinary one with Text. An invalid colour leaves the usual one in place.
        if (c.text.isValid()) {
            option->palette.setColor(QPalette::Text, c.text);
            option->palette.setColor(QPalette::HighlightedText, c.text);
        }
        // The same pairing for the background: the brush serves ordinary cells and Highlight
        // serves selected ones.
        if (c.background.isValid()) {
            option->backgroundBrush = c.background;
            option->palette.setColor(QPalette::Highlight, c.background);
        }
    }
};

} // namespace

TIdeaRowColours IdeaRowColours(const QString& foreColor, const QString& backColor, bool selected)
{
    // A selected row ignores its own colours, so the selection stands out on any idea. Taking the
    // highlight from the Active group keeps it the same when the window loses focus.
    if (selected)
        return {QColor(Qt::white), QApplication::palette().color(QPalette::Active, QPalette::Highlight)};
    // The colours count as a pair: if either is blank, the row gets the ordinary look, even when
    // the other is set.
    if (foreColor.trimmed().isEmpty() || backColor.trimmed().isEmpty())
        return {};
    TColor fore = clBlack;
    TColor back = clWindow;
    TIdeaRowColours c;
    // Each text is converted separately. If the first can be read and the second cannot, the row
    // has coloured text on the ordinary background.
    if (StringToColor(S(foreColor), fore))
        c.text = ToQColor(fore);
    if (StringToColor(S(backColor), back))
        c.background = ToQColor(back);
    return c;
}

// The base class is initialised before links_, so links.Owner is read before `links` is moved
// from.
TfrmIdeasManager::TfrmIdeasManager(TToolWindowLinks links)
    : TToolListWindow(links.Owner, {"frmIdeasManager", QStringLiteral("Quillaro :: Ideas Manager"), "mnuIdeas", "tbIdeas",
                              "lvIdeas",
                              {QStringLiteral("Status"), QStringLiteral("Working"), QStringLiteral("Title"),
                               QStringLiteral("Summary"), QStringLiteral("Category"), QStringLiteral("Sub-Category"),
                               QStringLiteral("Tags"), QStringLiteral("Fandom"), QStringLiteral("GUID")},
                              kDesignedWidths}),
      links_(std::move(links))
{
    tbIdeas = toolBar_;
    lvIdeas = list_;
    OpenUrl = [](const QUrl& url) { return platform::openUrl(url); };
    tbIdeas->setCursor(Qt::PointingHandCursor);
    lvIdeas->setCursor(Qt::PointingHandCursor);
    lvIdeas->setItemDelegate(new TIdeaRowDelegate(lvIdeas));
    lvIdeas->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    lvIdeas->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lvIdeas->setColumnHidden(kIdeaGuidColumn, true);
    // Holds the Fandom column between 150 and 500 pixels. Dragging it to 600 sets it to 500, which
    // emits this signal again, but 500 is within the range and the second call does nothing. Being
    // connected before any document is loaded, it also limits a stored width.
    connect(lvIdeas->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 7 && (size < 150 || size > 500))
            lvIdeas->setColumnWidth(7, std::clamp(size, 150, 500));
    });
    connect(lvIdeas, &QTreeWidget::itemDoubleClicked, this, [this] { actContentEditExecute(); });
    finishLayout();

    // The menus come before the updates, because tmrUpdateTimer looks up three of the commands by
    // name.
    buildMenus();
    startUpdates(250);
}

TfrmIdeasManager::~TfrmIdeasManager() = default;

// The menus and the toolbar share the same QAction objects, so a command disabled in
// tmrUpdateTimer is disabled in both places. The names given here are the keys for that lookup and
// must change together with it.
void TfrmIdeasManager::buildMenus()
{
    using M = TfrmIdeasManager;
    QAction* newFile = addCommand("actApplicationNew", QStringLiteral("&New Idea's File"), QStringLiteral("Ctrl+N"), &M::actApplicationNewExecute);
    QAction* open = addCommand("actApplicationOpen", QStringLiteral("&Open Idea's File"), QStringLiteral("Ctrl+O"), &M::actApplicationOpenExecute);
    QAction* save = addCommand("actAppSave", QStringLiteral("&Save"), QStringLiteral("Ctrl+S"), &M::actAppSaveExecute);
    QAction* copy = addCommand("actAppSaveCopyAs", QStringLiteral("Save &Copy As..."), QStringLiteral("F12"), &M::actAppSaveCopyAsExecute);
    QAction* reload = addCommand("actAppReload", QStringLiteral("&Reload"), QStringLiteral("F5"), &M::actAppReloadExecute);
    QAction* backup = addCommand("actAppCreateBackup", QStringLiteral("Create Date/Time Stamped &Backup"), QStringLiteral("Ctrl+B"), &M::actAppCreateBackupExecute);
    QAction* exit = addCommand("actAppExit", QStringLiteral("E&xit"), QStringLiteral("Ctrl+F4"), &M::actAppExitExecute);
    QAction* add = addCommand("actContentAdd", QStringLiteral("&Add"), QStringLiteral("Ctrl+Shift+A"), &M::actContentAddExecute);
    QAction* edit = addCommand("actContentEdit", QStringLiteral("&Edit"), QStringLiteral("Ctrl+Return"), &M::actContentEditExecute);
    QAction* del = addCommand("actContentDelete", QStringLiteral("&Delete"), QStringLiteral("Ctrl+Delete"), &M::actContentDeleteExecute);
    QAction* launch = addCommand("actContentLaunch", QStringLiteral("Launch Associated &File"), QStringLiteral("Ctrl+L"), &M::actContentLaunchExecute);
    QAction* byIdea = addCommand("actSelectStatusIdea", QStringLiteral("Select - By Status = Idea"), QString(), &M::actSelectStatusIdeaExecute);
    QAction* byWorking = addCommand("actSelectStatusWorking", QStringLiteral("Select - By Status = Working"), QString(), &M::actSelectStatusWorkingExecute);
    QAction* byComplete = addCommand("actSelectStatusComplete", QStringLiteral("Select - By Status = Complete"), QString(), &M::actSelectStatusCompleteExecute);
    QAction* all = addCommand("actSelectAll", QStringLiteral("Select - &All"), QStringLiteral("Ctrl+A"), &M::actSelectAllExecute);
    QAction* none = addCommand("actSelectNone", QStringLiteral("Select - &None"), QStringLiteral("Ctrl+Shift+N"), &M::actSelectNoneExecute);
    QAction* invert = addCommand("actSelectInvert", QStringLiteral("Select - &Invert"), QStringLiteral("Ctrl+Shift+I"), &M::actSelectInvertExecute);
    QAction* completed = addCommand("actSelectComplete", QStringLiteral("Select - &Completed"), QStringLiteral("Ctrl+Alt+C"), &M::actSelectCompleteExecute);
    QAction* search = addCommand("actToolsSearch", QStringLiteral("&Search"), QStringLiteral("F3"), &M::actToolsSearchExecute);
    QAction* about = addCommand("actHelpAbout", QStringLiteral("&About"), QStringLiteral("Ctrl+F1"), &M::actHelpAboutExecute);

    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    file->addActions({newFile, open, save, copy, reload, backup});
    file->addSeparator();
    file->addAction(exit);
    menu->addMenu(QStringLiteral("&Content"))->addActions({add, edit, del, launch});
    QMenu* selection = menu->addMenu(QStringLiteral("&Selection"));
    selection->addMenu(QStringLiteral("By Status"))->addActions({byIdea, byWorking, byComplete});
    selection->addActions({all, none, invert, completed});
    menu->addMenu(QStringLiteral("&Tools"))->addAction(search);
    menu->addMenu(QStringLiteral("&Help"))->addAction(about);

    popOpenMRU = new QMenu(this);
    popOpenMRU->setObjectName(QStringLiteral("popOpenMRU"));
    connect(popOpenMRU, &QMenu::aboutToShow, this, &TfrmIdeasManager::popOpenMRUPopup);
    open->setMenu(popOpenMRU);
    tbIdeas->addActions({newFile, open, save});
    // The tool button exists only once its action is on the toolbar, so this has to follow
    // addActions. In this mode a click on the button opens the file dialog, and the arrow beside
    // it shows the list of recent files.
    if (auto* b = qobject_cast<QToolButton*>(tbIdeas->widgetForAction(open)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    tbIdeas->addSeparator();
    tbIdeas->addActions({copy, backup});
    for (QAction* a : {reload, exit, add, edit, launch, del, search}) {
        tbIdeas->addSeparator();
        tbIdeas->addAction(a);
    }
    tbIdeas->addSeparator();
    tbIdeas->addActions({all, none});
    tbIdeas->addSeparator();
    tbIdeas->addActions({invert, completed});
    tbIdeas->addSeparator();
    tbIdeas->addAction(about);
}

QTreeWidgetItem* TfrmIdeasManager::currentRow() const
{
    // Qt can keep a current item that is not selected, for instance after actSelectNoneExecute
    // clears the selection. Such a row is passed over in favour of the first selected one; with
    // nothing selected the result is null.
    QTreeWidgetItem* row = lvIdeas->currentItem();
    if (row && row->isSelected())
        return row;
    const QList<QTreeWidgetItem*> rows = lvIdeas->selectedItems();
    return rows.isEmpty() ? nullptr : rows.front();
}

void TfrmIdeasManager::fillRow(QTreeWidgetItem* row, const TIdeaRow& r)
{
    // The zero date is how the document stores "no date", in whichever locale's form it was
    // written: the column shows it empty.
    QDate live;
    // The text must both read as a date and be 30 December 1899 to be hidden. A text that does not
    // read as a date is shown as it stands.
    const bool noDate = platform::shortDateFormat().fromStoredText(r.DateLive, live) && live == QDate(1899, 12, 30);
    // The order must match the column captions, with the GUID in the hidden last column, where
    // rowGUIDs and writeCheckMarks look for it.
    const std::string texts[kIdeaColumns] = {r.Status, noDate ? std::string() : r.DateLive, r.Title, r.Summary,
                                             r.Category, r.SubCategory, r.Tags, r.RelatedFandom, r.GUID};
    for (int i = 0; i < kIdeaColumns; ++i)
        row->setText(i, Q(texts[i]));
    row->setTextAlignment(0, Qt::AlignCenter);
    row->setTextAlignment(1, Qt::AlignCenter);
    // This tick is the live state of the idea's completion: writeCheckMarks takes it from the row
    // when the document is saved.
    row->setCheckState(0, r.Checked ? Qt::Checked : Qt::Unchecked);
    // Kept as the stored texts; TIdeaRowDelegate reads them and IdeaRowColours converts them when
    // the row is drawn.
    row->setData(0, kIdeaForeColorRole, Q(r.ForeColor));
    row->setData(0, kIdeaBackColorRole, Q(r.BackColor));
    const int image = IdeaStatusImage(r.Status);
    row->setData(0, kIdeaImageRole, image);
    row->setIcon(0, statusIcon(image));
}

// Makes `path` the ideas document in the settings and adds it to the "IdeaFiles" list, from which
// popOpenMRUPopup builds its menu.
void TfrmIdeasManager::setIdeasFileName(const std::string& path)
{
    links_.Prefs->Settings.IdeasFile = path;
    AddToIniFileList(links_.Prefs->SettingsIni(), "IdeaFiles", path, 50);
}

std::vector<std::string> TfrmIdeasManager::earlierCopies(const std::string& path) const
{
    // The copy made at start and the one each save leaves in the backup folder (without a folder,
    // a bare name would point into whatever folder the program runs in).
    if (links_.Work->ProjectBackupDir.empty())
        return {LastCopyFileName(path)};
    // The backup folder is searched under the document's own file name: for "plots.qliDOC" in any
    // folder, the second entry is "plots.qliDOC" in the backup folder.
    return {LastCopyFileName(path), AddBackslash(links_.Work->ProjectBackupDir) + S(QFileInfo(Q(path)).fileName())};
}

bool TfrmIdeasManager::LoadIdeasFile(const std::string& path)
{
    // A path with no file behind it gets one first, so that the check below has a document to
    // read.
    CreateIdeasFileIfMissing(path);
    {
        TBigIniFile doc(path);
        const std::vector<std::string> copies = earlierCopies(path);
        const TSideDocumentCheck check = CheckSideDocumentWhole(doc, IdeasDocumentKind(), copies);
        // A reason in Why refuses the document. If it is the one already open, the name, the edit
        // and the list are emptied, so a later save returns at once and writes nothing over it. If
        // it is another one, the open document stays as it was.
        if (!check.Why.empty()) {
            if (path == DocumentFileName) {
                DocumentFileName.clear();
                edit_.reset();
                lvIdeas->clear();
            }
            ShowWarning("Cannot Open File", SideDocumentRefusalText(path, check.Why, copies));
            tmrUpdateTimer();
            return false;
        }
        // Set only after the refusal has been ruled out. Found reports damage that does not
        // prevent opening, so the user is warned and loading goes on.
        DocumentFileName = path;
        if (!check.Found.empty())
            ShowWarning("Damaged File", path + "\n\n" + check.Found);
        // When records are missing, the earlier copies may be the only place that still has them.
        // The flag makes SaveIdeasFile leave the backup copy alone instead of replacing it with
        // the shorter document.
        keepCopies_ = !check.Missing.empty();
        if (keepCopies_)
            TellRecordsLeftOut(path, check.Missing, copies);
        // Ideas named in Missing get no row even if ReadIdeaRows returns them, so the list agrees
        // with what TellRecordsLeftOut has told the user.
        lvIdeas->clear();
        for (const TIdeaRow& r : ReadIdeaRows(doc))
            if (std::find(check.Missing.begin(), check.Missing.end(), r.GUID) == check.Missing.end())
                fillRow(new TListRow(lvIdeas), r);
        std::vector<std::int32_t> current;
        for (int i = 0; i < kIdeaColumns; ++i)
            current.push_back(lvIdeas->columnWidth(i));
        const auto widths = ReadIdeaColumnWidths(doc, current);
        // The GUID column stays hidden whatever width is stored.
        for (int i = 0; i < kIdeaGuidColumn; ++i)
            lvIdeas->setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
        // Has to come after the rows and widths are in place, because startEdit takes both from
        // the list as the starting state of the edit.
        startEdit(path, doc);
    }
    setIdeasFileName(path);
    tmrUpdateTimer();
    return true;
}

void TfrmIdeasManager::SaveIdeasFile(const std::string& path)
{
    // Nothing open (none yet, or a document refused as cut short): nothing to write, and no copy
    // taken.
    if (path.empty())
        return;
    DocumentFileName = path;
    // With no edit under way, one is started on an unnamed file, for which startEdit records no
    // ticks.
    if (!edit_)
        startEdit(path, TBigIniFile(std::string()));
    // The ticks live only in the rows until now, so they have to reach the edited document before
    // it is written.
    writeCheckMarks(edit_->Edited());
    edit_->Write(rowGUIDs(), columnWidths());
    // The backup is refreshed after the document has been written, and not at all while
    // keepCopies_ is set. A failure only shows a message, with the reason added when there is one;
    // the path is still recorded below.
    if (std::string why; !keepCopies_ && !RefreshIdeasBackupCopy(path, links_.Work->ProjectBackupDir, &why))
        setMessage("Unable to create backup file for Ideas document!" + (why.empty() ? why : " " + why));
    setIdeasFileName(path);
}

void TfrmIdeasManager::startEdit(const std::string& path, const TBigIniFile& file)
{
    // The edit starts with the present column widths. For a file with a name, Shown() also gets
    // the ticks of the rows, by the same method that later fills Edited(), so a tick nobody
    // touched has the same value in both. An unnamed file has no rows behind it, and the step is
    // left out.
    edit_ = std::make_unique<TToolDocumentEdit>(links_.Prefs->SideDocuments.Of(path), file, "Options", columnWidths());
    if (!file.FileName().empty())
        writeCheckMarks(edit_->Shown());
}

TStrings TfrmIdeasManager::rowGUIDs() const
{
    TStrings guids;
    // GUIDs are collected from top to bottom, so the order on screen is the order handed to Write.
    for (int i = 0; i < lvIdeas->topLevelItemCount(); ++i)
        guids.push_back(S(lvIdeas->topLevelItem(i)->text(kIdeaGuidColumn)));
    return guids;
}

std::vector<std::int32_t> TfrmIdeasManager::columnWidths() const
{
    std::vector<std::int32_t> widths;
    // Qt reports 0 for a hidden column, so the GUID column gets a fixed 1.
    for (int i = 0; i < kIdeaColumns; ++i)
        widths.push_back(i == kIdeaGuidColumn ? 1 : lvIdeas->columnWidth(i));
    return widths;
}

void TfrmIdeasManager::writeCheckMarks(TBigIniFile& doc) const
{
    // The GUID of each row names the section its mark is written to. Both states are written, so
    // an unticked idea gets an explicit false.
    for (int i = 0; i < lvIdeas->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvIdeas->topLevelItem(i);
        doc.WriteBool(S(row->text(kIdeaGuidColumn)), "IdeaComplete", row->checkState(0) == Qt::Checked);
    }
}

void TfrmIdeasManager::NewIdeasFile()
{
    // The open document is saved before the dialog appears, so cancelling leaves it saved and
    // still open.
    SaveIdeasFile(DocumentFileName);
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Create New Idea's File..."),
                                              QFileInfo(Q(DocumentFileName)).absolutePath(),
                                              QStringLiteral("Quillaro Idea's Document (*.qliDOC)"));
    if (chosen.isEmpty())
        return;
    // Typing "plots" gives "plots.qliDOC", while "plots.txt" keeps the ending the user gave it.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".qliDOC");
    DocumentFileName = S(chosen);
    // The rows of the previous document have to go before the new edit starts, or the next save
    // would write their GUIDs and ticks into the new one.
    lvIdeas->clear();
    // Nothing of the chosen file is shown: what it may hold already stays.
    startEdit(DocumentFileName, TBigIniFile(std::string()));
    // Only the setting changes here; the path joins the "IdeaFiles" list when the document is
    // first saved.
    links_.Prefs->Settings.IdeasFile = DocumentFileName;
    ShowWriterTitle(*this, QStringLiteral("Quillaro :: Idea's Manager :: ") + QFileInfo(chosen).fileName());
    tmrUpdateTimer();
}

void TfrmIdeasManager::tmrUpdateTimer()
{
    showCounts();
    // These commands work on selected ideas, so they are offered only while at least one row is
    // selected.
    for (const char* name : {"actContentEdit", "actContentDelete", "actContentLaunch"})
        action(name)->setEnabled(selectedCount() > 0);
}

void TfrmIdeasManager::actApplicationNewExecute()
{
    NewIdeasFile();
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actApplicationOpenExecute()
{
    // Saving comes before the choice, because loading another document replaces the rows and the
    // edit. If the user cancels, the current document stays open.
    if (!DocumentFileName.empty())
        SaveIdeasFile(DocumentFileName);
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Open Idea's File"),
                                                    QFileInfo(Q(DocumentFileName)).absolutePath(),
                                                    QStringLiteral("Quillaro Idea's Document (*.qliDOC)"));
    // The document opened becomes the one the Tools command opens (LoadIdeasFile says so).
    if (!chosen.isEmpty())
        LoadIdeasFile(S(chosen));
    lvIdeas->setFocus();
}

void TfrmIdeasManager::popOpenMRUPopup()
{
    // Rebuilt each time the menu opens, so documents added since the last time appear.
    popOpenMRU->clear();
    TStrings files;
    links_.Prefs->SettingsIni().ReadNumberedList("IdeaFiles", files);
    for (const std::string& f : files) {
        QAction* item = popOpenMRU->addAction(WriterCaption(QFileInfo(Q(f)).fileName()));
        item->setToolTip(WriterToolTip(Q(f)));
        item->setData(Q(f));
        // The path is captured by value because `files` is gone by the time an entry is clicked.
        // An entry whose file no longer exists stays in the menu but does nothing.
        connect(item, &QAction::triggered, this, [this, f] {
            if (QFileInfo(Q(f)).isFile())
                LoadIdeasFile(f);
        });
    }
}

void TfrmIdeasManager::actAppSaveExecute()
{
    SaveIdeasFile(DocumentFileName);
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actAppReloadExecute()
{
    // Nothing is saved first: ticks changed since the last save give way to what the document
    // holds.
    lvIdeas->clear();
    LoadIdeasFile(DocumentFileName);
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actAppExitExecute()
{
    // Saving has to precede close(), while the rows and widths it reads are still those on screen.
    SaveIdeasFile(DocumentFileName);
    close();
}

void TfrmIdeasManager::actSelectAllExecute()
{
    lvIdeas->selectAll();
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actSelectNoneExecute()
{
    lvIdeas->clearSelection();
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actSelectInvertExecute()
{
    invertSelection();
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actHelpAboutExecute()
{
    // The About command belongs to the owner of the links and is fetched by name. With no lookup
    // function, or no such action, the command only returns the focus to the list.
    if (QAction* about = links_.Action ? links_.Action("actHelpAbout") : nullptr)
        about->trigger();
    lvIdeas->setFocus();
}
