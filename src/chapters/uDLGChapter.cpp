/*
 * Runs a dialog for changing many chapters at once, with three small pickers for status, view
 * point and marker. The setting commands gather the checked rows, ask for a value where one is
 * needed, and write it into the cells of those rows. Rows enter through AddChapterRow, which
 * stamps each with its place in the book, so RowsInBookOrder can restore that order after the view
 * has been sorted. Toolbar, menus and shortcuts come from one command table, and a timer refreshes
 * the footer.
 */
#include "chapters/uDLGChapter.h"

#include "window/HeaderBar.h"
#include "window/WriterText.h"
#include "core/TextRoutines.h"
#include "window/uDLGInputTXT.h"
#include "chapters/uDLGAddChapter.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Hands both buttons back by reference. The small pickers drop them, since the connections made
// here already close the dialog; the chapter dialog keeps them as btnOK and btnCancel, and
// btnCloseClick needs the first.
QHBoxLayout* okCancel(QDialog* dlg, QPushButton*& ok, QPushButton*& cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), dlg);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    return row;
}

TWriterLabel* heading(QDialog* dlg, const QString& text, const char* name)
{
    auto* l = new TWriterLabel(dlg);
    l->setWriterText(text);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    // Grows from the size the label inherits: 9 points become 13.
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

} // namespace

// A name's position is the picture number that TfrmDLGFlagSelect stores and btnSelectFlagClick
// writes to a row, so a name put in between would shift the numbers of those after it. Chapter is
// 0, the digits are 1 to 10 (Digit 3 is 4), the coloured stars 11 to 15 and the cutouts 16 to 20.
const QStringList& ChapterMarkerNames()
{
    static const QStringList names = [] {
        QStringList n{QStringLiteral("Chapter")};
        for (int d = 0; d <= 9; ++d)
            n << QStringLiteral("Digit %1").arg(d);
        // The coloured groups share this order, so Red is fourth in each: Star - Red is 14, Cutout
        // - Red 19, Lightning - Red 34 and Pentagram - Red 40.
        const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Orange"),
                                  QStringLiteral("Red"), QStringLiteral("Yellow")};
        for (const QString& c : colours)
            n << QStringLiteral("Star - ") + c;
        for (const QString& c : colours)
            n << QStringLiteral("Cutout - ") + c;
        n << QStringLiteral("Cog") << QStringLiteral("Heart") << QStringLiteral("Star - Favorite")
          << QStringLiteral("Key") << QStringLiteral("Book") << QStringLiteral("Pile of Books")
          << QStringLiteral("Brain") << QStringLiteral("Compass 01") << QStringLiteral("Compass 02")
          << QStringLiteral("Compass 03");
        for (const QString& c : colours)
            n << QStringLiteral("Lightning - ") + c;
        n << QStringLiteral("Nano");
        for (const QString& c : colours)
            n << QStringLiteral("Pentagram - ") + c;
        // 42 names by now, numbered 0 to 41.
        return n;
    }();
    return names;
}

// Starts out as the status picker, but chooseFromList replaces its title, label and entries to ask
// for an act or an importance as well.
TfrmDLGStatus::TfrmDLGStatus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGStatus"));
    setWindowTitle(QStringLiteral("Select Status"));
    auto* col = new QVBoxLayout(this);
    lblHeading = heading(this, QStringLiteral("Status Selector"), "lblHeading");
    col->addWidget(lblHeading);
    auto* row = new QHBoxLayout;
    StaticText18 = new QLabel(QStringLiteral("Status : "), this);
    StaticText18->setObjectName(QStringLiteral("StaticText18"));
    cboStatus = new QComboBox(this);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    cboStatus->addItems(ChapterStatusNames());
    cboStatus->setCurrentIndex(0);
    row->addWidget(StaticText18);
    row->addWidget(cboStatus, 1);
    col->addLayout(row);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    col->addLayout(okCancel(this, ok, cancel));
}

// Keeps two boxes in step: cboVPC is the one the writer sees, and the hidden cboVP holds the
// matching value at the same index. Both are empty until FormCreate fills them.
TfrmDLGViewpoint::TfrmDLGViewpoint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGViewpoint"));
    setWindowTitle(QStringLiteral("Select Viewpoint"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(heading(this, QStringLiteral("View Point Selector"), "lblHeading"));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Primary View Point : "), this);
    cboVPC = new QComboBox(this);
    cboVPC->setObjectName(QStringLiteral("cboVPC"));
    cboVPC->setMinimumWidth(220);
    label->setBuddy(cboVPC);
    cboVP = new QComboBox(this);
    cboVP->setObjectName(QStringLiteral("cboVP"));
    cboVP->hide();
    row->addWidget(label);
    row->addWidget(cboVPC, 1);
    col->addLayout(row);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    col->addLayout(okCancel(this, ok, cancel));
    connect(cboVPC, &QComboBox::currentIndexChanged, this, [this] { cboVPCChange(); });
}

// Column 1 of the character list is shown and column 0 goes into the hidden box. A null list
// leaves both boxes empty.
void TfrmDLGViewpoint::FormCreate(const QTreeWidget* lvCharacters)
{
    cboVPC->clear();
    cboVP->clear();
    for (int i = 0; lvCharacters && i < lvCharacters->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* character = lvCharacters->topLevelItem(i);
        cboVPC->addItem(character->text(1));
        cboVP->addItem(character->text(0));
    }
    // Qt selects the first item added to an empty box, so that choice is taken back here. The
    // second reset is needed too, because cboVPCChange ignores -1 and would leave cboVP on an
    // entry.
    cboVPC->setCurrentIndex(-1);
    cboVP->setCurrentIndex(-1);
}

// Follows real choices only, so cboVPC is the box to ask whether anything is chosen, as
// ToolButton8Click does.
void TfrmDLGViewpoint::cboVPCChange()
{
    if (cboVPC->currentIndex() >= 0)
        cboVP->setCurrentIndex(cboVPC->currentIndex());
}

TfrmDLGFlagSelect::TfrmDLGFlagSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGFlagSelect"));
    setWindowTitle(QStringLiteral("Marker Selector"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(heading(this, QStringLiteral("Marker Selector"), "lblHeading"));
    lvFlags = new QListWidget(this);
    lvFlags->setObjectName(QStringLiteral("lvFlags"));
    lvFlags->setViewMode(QListView::IconMode);
    lvFlags->setResizeMode(QListView::Adjust);
    const QStringList& names = ChapterMarkerNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], lvFlags);
        // The picture number travels with the item, so selectedImage does not depend on where the
        // item stands in the view.
        item->setData(Qt::UserRole, i);
    }
    // Nil is not in ChapterMarkerNames, so it gets -1, which cannot be the index of a name.
    auto* nil = new QListWidgetItem(QStringLiteral("Nil"), lvFlags);
    nil->setData(Qt::UserRole, -1);
    col->addWidget(lvFlags, 1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    col->addLayout(okCancel(this, ok, cancel));
    resize(520, 420);
}

// No selection and Nil both give -1, so accepting the dialog without a choice has the same effect
// as choosing Nil.
int TfrmDLGFlagSelect::selectedImage() const
{
    const auto selected = lvFlags->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

// The building order matters: the menu bar and toolbar must exist before the command loop adds to
// them, and the export menu is attached after that loop has made the action it belongs to. The
// timer starts last, when the widgets it reads are in place.
TfrmDLGChapter::TfrmDLGChapter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGChapter"));
    auto* col = new QVBoxLayout(this);
    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    col->setMenuBar(mnuMain);
    lblChapterManagerTitle = heading(this, QString(), "lblChapterManagerTitle");
    col->addWidget(lblChapterManagerTitle);
    tbChapter = new QToolBar(this);
    tbChapter->setObjectName(QStringLiteral("tbChapter"));
    col->addWidget(tbChapter);

    // One entry makes one toolbar action and, where menu is set, puts the same action in that
    // menu. The button text becomes the object name by which tool finds the action. An empty
    // shortcut means none, but the pointer must not be null, since its first character is read.
    struct Command {
        const char* menu;
        const char* caption;
        const char* shortcut;
        const char* button;
        const char* hint;
        void (TfrmDLGChapter::*handler)();
    };
    // The toolbar follows the order of the table. A menu is created at its first mention, so the
    // bar reads File, Actions, Toggle, Select, Tools.
    const Command commands[] = {
        {"&File", "&Save As CSV List", "F12", "btnSave", "Save Chapter List As...", &TfrmDLGChapter::btnSaveClick},
        {"&File", "&Export Checked To...", "", "btnExportChatper", "Click to show export options",
         &TfrmDLGChapter::showExportMenu},
        {"&File", "&Close and Confirm", "Ctrl+F4", "btnClose", "Close Multi-Chapter Editor",
         &TfrmDLGChapter::btnCloseClick},
        {"&Actions", "&Renumber Chapters", "Ctrl+R", "btnChapterRenumber",
         "Renumber selected chapters according to given options", &TfrmDLGChapter::btnChapterRenumberClick},
        {"&Actions", "Set &Viewpoint", "Ctrl+V", "ToolButton8", "Set selected View Point",
         &TfrmDLGChapter::ToolButton8Click},
        {"&Actions", "Set &Status", "Ctrl+Shift+S", "ToolButton9", "Set selected Status",
         &TfrmDLGChapter::ToolButton9Click},
        {"&Actions", "Set &Three Act Act", "Ctrl+T", "btnChangeAct", "Set selected Act",
         &TfrmDLGChapter::btnChangeActClick},
        {"&Actions", "Set &Importance", "Ctrl+I", "btnImportance", "Set selected Importance",
         &TfrmDLGChapter::btnImportanceClick},
        // Ctrl+R belongs to Renumber; two entries on one key would make neither answer.
        {"&Actions", "&Set Arc Title", "", "btnSetArc", "Set Checked to entered Arc Title",
         &TfrmDLGChapter::btnSetArcClick},
        {"&Actions", "Set Ta&g", "Ctrl+G", "btnTags", "", &TfrmDLGChapter::btnTagsClick},
        {"&Actions", "Set &Marker", "Ctrl+M", "btnSelectFlag", "Set selected Markers",
         &TfrmDLGChapter::btnSelectFlagClick},
        {nullptr, nullptr, "", "btnSetOutWithEditorWhom", "Multi Set Who a Chapter is With",
         &TfrmDLGChapter::btnSetOutWithEditorWhomClick},
        {"&Toggle", "Out with &Editor", "Ctrl+Shift+E", "btnOutWithEditor", "Toggle 'With Editor'",
         &TfrmDLGChapter::btnOutWithEditorClick},
        {"&Toggle", "&Posted", "Ctrl+P", "btnTogglePosted", "Toggle 'Posted' status",
         &TfrmDLGChapter::btnTogglePostedClick},
        {"&Toggle", "&Include in Project Word Count", "Ctrl+Shift+I", "btnToggleDisInclude",
         "Toggle 'Include In Word Count'", &TfrmDLGChapter::btnToggleDisIncludeClick},
        {"&Select", "Select - &All", "Ctrl+A", "ToolButton1", "Select All", &TfrmDLGChapter::ToolButton1Click},
        {"&Select", "Select - &None", "Ctrl+Shift+A", "ToolButton2", "Clear Selection",
         &TfrmDLGChapter::ToolButton2Click},
        {"&Select", "Select - &Inverted", "Ctrl+Alt+A", "ToolButton4", "Invert Selection",
         &TfrmDLGChapter::ToolButton4Click},
        {"T&ools", "&Create Versions of Multiple Chapters", "", "btnVersionMultiChapters",
         "Create versions of multiple chapters sharing certain properties",
         &TfrmDLGChapter::btnVersionMultiChaptersClick},
    };
    QHash<QString, QMenu*> menus;
    for (const Command& c : commands) {
        // btnSetOutWithEditorWhom has no caption, so its hint becomes the action's text.
        auto* a = new QAction(QString::fromUtf8(c.caption ? c.caption : c.hint), this);
        a->setObjectName(QLatin1String(c.button));
        a->setToolTip(QString::fromUtf8(c.hint));
        if (*c.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(c.shortcut)));
        // An entry with a null handler would stay visible but greyed out.
        a->setEnabled(c.handler != nullptr);
        // The handler pointer is copied into the lambda. The table is local to the constructor, so
        // a reference to it would no longer be valid when the action is triggered.
        if (c.handler)
            connect(a, &QAction::triggered, this, [this, h = c.handler] { (this->*h)(); });
        tbChapter->addAction(a);
        if (c.menu) {
            // The lookup creates a null entry for a new caption, and m refers to that entry
            // itself. Assigning to m therefore lets the next command with the same caption find
            // the menu.
            QMenu*& m = menus[QLatin1String(c.menu)];
            if (!m)
                m = mnuMain->addMenu(QLatin1String(c.menu));
            m->addAction(a);
        }
    }

    popExportMenu = new QMenu(this);
    popExportMenu->setObjectName(QStringLiteral("popExportMenu"));
    const std::pair<const char*, void (TfrmDLGChapter::*)()> exports[] = {
        {"Export Checked to '.vekChap' Files", &TfrmDLGChapter::mnuExportToVekChapClick},
        {"Export Checked to Raw '.txt' Files", &TfrmDLGChapter::mnuExportToRawClick},
        {"Export Checked to '.html' Files", &TfrmDLGChapter::mnuExportToHTMLClick},
        {"Export Checked to '.txt' Files", &TfrmDLGChapter::mnuExportToTextClick},
        {"Export Checked to &BBCode Files", &TfrmDLGChapter::mnuExportToBBCodeClick},
        {"Export Checked to MarkDown Files", &TfrmDLGChapter::mnuExportToMarkDownClick},
    };
    // Matched to exports by index, so an entry added there needs its name at the same place here.
    const char* exportNames[] = {"mnuExportToVekChap", "mnuExportToRaw", "mnuExportToHTML", "mnuExportToText",
                                 "mnuExportToBBCode", "mnuExportToMarkDown"};
    for (std::size_t i = 0; i < std::size(exports); ++i) {
        QAction* a = popExportMenu->addAction(QString::fromUtf8(exports[i].first));
        a->setObjectName(QLatin1String(exportNames[i]));
        a->setEnabled(exports[i].second != nullptr);
        if (exports[i].second)
            connect(a, &QAction::triggered, this, [this, h = exports[i].second] { (this->*h)(); });
    }
    // With the menu attached, the File entry opens it as a submenu and the toolbar button offers
    // it as a drop-down.
    if (QAction* exportAll = tool("btnExportChatper"))
        exportAll->setMenu(popExportMenu);

    lvProject = new QTreeWidget(this);
    lvProject->setObjectName(QStringLiteral("lvProject"));
    lvProject->setToolTip(QStringLiteral("Check to operate/select chapters to work with"));
    lvProject->setRootIsDecorated(false);
    lvProject->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Turns off typing into cells; the check boxes still answer, as they do not depend on edit
    // triggers.
    lvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The labels have to stand in the order of the managercol numbers, because the commands
    // address a cell by column number and not by its label.
    lvProject->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("W/C"), QStringLiteral("R/Total"),
                                QStringLiteral("GUID"), QStringLiteral("Viewpoint"), QStringLiteral("Status"),
                                QStringLiteral("Created"), QStringLiteral("Modified"), QStringLiteral("VP Index"),
                                QStringLiteral("Status Index"), QStringLiteral("Act"),
                                QStringLiteral("Act Item Index"), QStringLiteral("Importance"),
                                QStringLiteral("Importance Index"), QStringLiteral("In/Out With Editor"),
                                QStringLiteral("Posted"), QStringLiteral("Included in W/C"), QStringLiteral("Tags"),
                                QStringLiteral("Arc"), QStringLiteral("Out With Whom?")});
    // These columns hold the values that belong to the visible texts. The commands write text and
    // value together, so a change to one column alone would make the pair disagree.
    for (int hidden : {managercol::VPIndex, managercol::StatusIndex, managercol::ActIndex,
                       managercol::ImportanceIndex})
        lvProject->setColumnHidden(hidden, true);
    // The rows keep the book's order until a header is clicked; a click sorts by that column as
    // the writer reads it (TListRow), a second click reverses.
    lvProject->header()->setSectionsClickable(true);
    lvProject->header()->setSortIndicatorShown(true);
    // Column -1 means no sorting. It is set before the connection below, so no sort runs while the
    // dialog is being built.
    lvProject->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting runs only when the indicator changes. With the tree's own sorting switched on, Qt
    // would move rows while a command was still changing their cells.
    connect(lvProject->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) { lvProject->sortItems(column, order); });
    col->addWidget(lvProject, 1);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    // Not 0, because Qt shows a moving busy bar when minimum and maximum are both 0.
    pbar->setMaximum(1);
    pbar->setValue(0);
    col->addWidget(pbar);
    col->addLayout(okCancel(this, btnOK, btnCancel));
    hdrFooter = new THeaderBar(QStringLiteral("hdrFooter"), {300, 160, 160}, this);
    col->addWidget(hdrFooter);
    resize(1000, 600);

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
}

// Finds an action by the button name given in the command table. An unknown name gives null, so
// the result has to be tested.
QAction* TfrmDLGChapter::tool(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

namespace {

// Where a row's chapter stands in the work, kept with the row through every sort. It is held in
// the GUID cell: the title cell's user roles carry the row's picture and state.
constexpr int kBookPlaceColumn = managercol::GUID;
constexpr int kBookPlaceRole = Qt::UserRole;

} // namespace

void TfrmDLGChapter::AddChapterRow(QTreeWidgetItem* row)
{
    // The count is taken before the row is added, so the first row gets 0 and the third gets 2.
    // Rows therefore have to be added in the order of the book.
    row->setData(kBookPlaceColumn, kBookPlaceRole, lvProject->topLevelItemCount());
    lvProject->addTopLevelItem(row);
}

// Sorts a list of pointers and leaves the view as it is. If the screen shows the places 2, 0, 1,
// the result runs 0, 1, 2.
std::vector<QTreeWidgetItem*> TfrmDLGChapter::RowsInBookOrder() const
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        rows.push_back(lvProject->topLevelItem(i));
    const auto place = [](const QTreeWidgetItem* row) { return row->data(kBookPlaceColumn, kBookPlaceRole).toInt(); };
    // A row without a stored place reads as 0; the stable sort keeps rows of equal place in their
    // order on screen.
    std::stable_sort(rows.begin(), rows.end(),
                     [&place](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return place(a) < place(b); });
    return rows;
}

// Gives the rows in their order on screen, which after a click on a header need not be the book's;
// work that depends on chapter order has to start from RowsInBookOrder. The tree still owns the
// rows.
std::vector<QTreeWidgetItem*> TfrmDLGChapter::checkedRows() const
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        if (lvProject->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.push_back(lvProject->topLevelItem(i));
    return rows;
}

void TfrmDLGChapter::FitTitleColumn()
{
    // The titles are what the rows are read by; the GUID is there to be copied, not read, so it
    // is the column that makes the room. A very long title stays within a third of the window.
    constexpr int kLeastGuidWidth = 60;
    namespace mc = managercol;
    // Kept because the next call changes the width at once, and the old one is needed both as a
    // lower limit and to work out the gain.
    const int had = lvProject->columnWidth(mc::Title);
    lvProject->resizeColumnToContents(mc::Title);
    // In a window 1000 wide, with the column at 100 and titles that need 500, this gives min(500,
    // max(100, 333)) = 333. The GUID column then gives up the 233 gained, but stops at 60.
    const int wanted = std::min(lvProject->columnWidth(mc::Title), std::max(had, width() / 3));
    // The title column is not made narrower: when nothing is gained, the old width is put back,
    // undoing the resize above.
    if (wanted <= had) {
        lvProject->setColumnWidth(mc::Title, had);
        return;
    }
    lvProject->setColumnWidth(mc::Title, wanted);
    if (!lvProject->isColumnHidden(mc::GUID))
        lvProject->setColumnWidth(mc::GUID,
                                  std::max(kLeastGuidWidth, lvProject->columnWidth(mc::GUID) - (wanted - had)));
}

int TfrmDLGChapter::CheckedChapterCount() const { return static_cast<int>(checkedRows().size()); }

// Asking again every 250 ms picks up changed check marks, added rows and a new project name
// without a signal for each. The checked count walks through all rows each time.
void TfrmDLGChapter::tmrUpdateTimer()
{
    hdrFooter->setSectionText(0, QStringLiteral("Project : ") + QFileInfo(ProjectFileName).fileName());
    hdrFooter->setSectionText(1, QStringLiteral("Chapters : ") + Q(FormatThousands(lvProject->topLevelItemCount())));
    hdrFooter->setSectionText(2, QStringLiteral("Checked : ") + Q(FormatThousands(CheckedChapterCount())));
}

// Goes through the OK button, so this command ends the dialog as accepted.
void TfrmDLGChapter::btnCloseClick() { btnOK->click(); }

// Sets the check marks in column 0, which checkedRows reads, and not the highlighted selection.
void TfrmDLGChapter::ToolButton1Click()
{
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        lvProject->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmDLGChapter::ToolButton2Click()
{
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        lvProject->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmDLGChapter::ToolButton4Click()
{
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvProject->topLevelItem(i);
        // Anything but a full check mark counts as unchecked and becomes checked.
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Writes one choice into a text column and its index column for all checked rows. The rows are
// gathered before the dialog opens, and without them nothing is asked. With presetFirst false no
// entry is chosen at first; accepting that writes an empty text and -1.
void TfrmDLGChapter::chooseFromList(const QString& caption, const QString& label, const QStringList& items,
                                    int textColumn, int indexColumn, bool presetFirst)
{
    const auto rows = checkedRows();
    if (rows.empty())
        return;
    TfrmDLGStatus dlg(this);
    ShowWriterTitle(dlg, caption);
    dlg.StaticText18->setText(label);
    dlg.cboStatus->clear();
    dlg.cboStatus->addItems(items);
    // Set after addItems, because Qt has by then selected the first entry itself.
    dlg.cboStatus->setCurrentIndex(presetFirst ? 0 : -1);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const int index = dlg.cboStatus->currentIndex();
    const QString text = index >= 0 ? dlg.cboStatus->currentText() : QString();
    // For a status of Edit 1, each row gets the text "Edit 1" and the index "2".
    for (QTreeWidgetItem* row : rows) {
        row->setText(textColumn, text);
        row->setText(indexColumn, QString::number(index));
    }
}

void TfrmDLGChapter::ToolButton8Click()
{
    const auto rows = checkedRows();
    if (rows.empty())
        return;
    TfrmDLGViewpoint dlg(this);
    dlg.FormCreate(Characters);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // Accepting without a choice clears both cells. Unlike in chooseFromList, the second cell
    // takes the text of cboVP, not the position in the box.
    const bool chosen = dlg.cboVPC->currentIndex() >= 0;
    for (QTreeWidgetItem* row : rows) {
        row->setText(managercol::Viewpoint, chosen ? dlg.cboVPC->currentText() : QString());
        row->setText(managercol::VPIndex, chosen ? dlg.cboVP->currentText() : QString());
    }
}

// The first entry is preset, so OK pressed straight away sets Overview.
void TfrmDLGChapter::ToolButton9Click()
{
    chooseFromList(QStringLiteral("Select Status"), QStringLiteral("Status : "), ChapterStatusNames(),
                   managercol::Status, managercol::StatusIndex, true);
}

// Nothing is preset, so OK pressed straight away empties the act.
void TfrmDLGChapter::btnChangeActClick()
{
    chooseFromList(QStringLiteral("Change Act"), QStringLiteral("Act : "), ChapterActNames(), managercol::Act,
                   managercol::ActIndex, false);
}

void TfrmDLGChapter::btnImportanceClick()
{
    static const QStringList importance{QStringLiteral("Main Story Line"), QStringLiteral("Sub-Plot"),
                                        QStringLiteral("Theme"), QStringLiteral("Synposis"),
                                        QStringLiteral("Data")};
    chooseFromList(QStringLiteral("Change Importance"), QStringLiteral("Importance : "), importance,
                   managercol::Importance, managercol::ImportanceIndex, false);
}

void TfrmDLGChapter::btnSetArcClick()
{
    const auto rows = checkedRows();
    if (rows.empty())
        return;
    const std::string arc = InputText("Quillaro", "Enter Arc Name : ", "");
    // An empty answer leaves the arcs as they are.
    if (arc.empty())
        return;
    for (QTreeWidgetItem* row : rows)
        row->setText(managercol::Arc, Q(arc));
}

void TfrmDLGChapter::btnTagsClick()
{
    const auto rows = checkedRows();
    // EditTags has to be supplied from outside; while it is unset the command does nothing.
    if (rows.empty() || !EditTags)
        return;
    // The highlighted row's tags are the starting point, whether or not that row is checked.
    const QTreeWidgetItem* current = lvProject->currentItem();
    // A row can stay current after its highlight is gone, so both are tested; otherwise the editor
    // starts empty.
    const std::string start = current && current->isSelected() ? S(current->text(managercol::Tags)) : std::string();
    const std::optional<std::string> tags = EditTags(start);
    // No result and an empty result both leave the rows alone. Any other result replaces the tags
    // of each checked row instead of adding to them.
    if (!tags || tags->empty())
        return;
    for (QTreeWidgetItem* row : rows)
        row->setText(managercol::Tags, Q(*tags));
}

void TfrmDLGChapter::btnSetOutWithEditorWhomClick()
{
    const auto rows = checkedRows();
    if (rows.empty())
        return;
    // Trimmed, so an entry of blanks is written as empty text.
    const QString whom = Q(InputText("Quillaro", "Out with whom : ", "")).trimmed();
    for (QTreeWidgetItem* row : rows)
        row->setText(managercol::OutWith, whom);
}

void TfrmDLGChapter::btnSelectFlagClick()
{
    const auto rows = checkedRows();
    if (rows.empty())
        return;
    TfrmDLGFlagSelect dlg(this);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The number goes into a role of the title cell, so the title text does not change; -1 is
    // written like any other number.
    const int image = dlg.selectedImage();
    for (QTreeWidgetItem* row : rows)
        row->setData(0, kImageIndexRole, image);
}

// Each row turns on its own value, so a mixed set of rows stays mixed. Text equal to on, in upper
// or lower case, becomes off, and anything else becomes on: with Yes and No, "yes" gives "No" and
// an empty cell gives "Yes".
void TfrmDLGChapter::toggle(int column, const QString& on, const QString& off)
{
    for (QTreeWidgetItem* row : checkedRows())
        row->setText(column, row->text(column).compare(on, Qt::CaseInsensitive) == 0 ? off : on);
}

// Out is the on value, so a blank cell becomes Out at the first use.
void TfrmDLGChapter::btnOutWithEditorClick()
{
    toggle(managercol::WithEditor, QStringLiteral("Out"), QStringLiteral("In"));
}

void TfrmDLGChapter::btnTogglePostedClick() { toggle(managercol::Posted, QStringLiteral("Yes"), QStringLiteral("No")); }

void TfrmDLGChapter::btnToggleDisIncludeClick()
{
    toggle(managercol::Included, QStringLiteral("Yes"), QStringLiteral("No"));
}

TOpenWork* TfrmDLGChapter::work() const { return Work; }

TProgramSettings* TfrmDLGChapter::prefs() const { return Prefs; }

// Needs Markup to be set.
markup::TExportWork TfrmDLGChapter::exportWork() const { return Markup->exportWork(); }

// Without Markup the file is not shown, and the caller gets no sign of it.
void TfrmDLGChapter::showCsvFile(const std::string& caption, const std::string& fileName) const
{
    if (Markup)
        Markup->ShowCSVFile(caption, fileName);
}
