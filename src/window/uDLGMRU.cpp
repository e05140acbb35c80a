/*
 * Lets the user edit one numbered list of the settings in a modal window and writes it back on OK.
 * EditMRUList reads the section, fills the list box through setEntries, and after OK collects the
 * rows again with entries(). In between, the list box is the only store: the button handlers
 * change its rows directly or rebuild them from a copy, and none of them writes the settings, so
 * Cancel drops what was changed. Import adds rows from a file; Export writes the present rows to
 * one at once, whatever the window is answered later.
 */
#include "window/uDLGMRU.h"
#include "window/WriterRows.h"

#include "core/WordLists.h"
#include "core/CaseBlindLists.h"
#include "core/IncomingText.h"
#include "core/FileFilters.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kTitle = "Most Recently Used Editor";
const char* const kFilter = "MRU Export Files|*.quilMRU";

// A list box that can always be scrolled sideways over a fixed width, so long paths can be read.
class TWideListBox : public QListWidget {
public:
    TWideListBox(int scrollWidth, QWidget* parent) : QListWidget(parent), scrollWidth_(scrollWidth)
    {
        // The range set in updateGeometries is counted in pixels, so the bar has to scroll by
        // pixels too.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The range set below is wider than the list's own: a bar shown only as needed would come
        // and go with each layout pass (shown, the viewport shrinks, the list resets the range,
        // hidden, and again), and the window would never take another event.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

protected:
    void updateGeometries() override
    {
        // The base class sets the bar's range from the rows, so it has to run first or it would
        // undo the wider one. With a scroll width of 2500 and a viewport of 440 the maximum
        // becomes 2060, unless the rows themselves need more.
        QListWidget::updateGeometries();
        QScrollBar* bar = horizontalScrollBar();
        bar->setRange(0, std::max(bar->maximum(), scrollWidth_ - viewport()->width()));
    }

private:
    int scrollWidth_;
};

// An empty hint leaves the tooltip unset; hint must not be null, as its first character is read.
// The bar shows the button and owns it.
QToolButton* addButton(QToolBar* bar, const char* name, const char* hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    if (*hint)
        b->setToolTip(QLatin1String(hint));
    b->setIcon(QApplication::style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

// A question goes on unless it is answered No; closing the question counts as yes.
bool agreed(const std::string& question) { return Ask(question) != TfrmAsk::ResultNo; }

bool listed(const QListWidget& list, const QString& text) { return IndexIgnoringCase(list, text) >= 0; }

} // namespace

TfrmDLGMRU::TfrmDLGMRU(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGMRU"));
    setWindowTitle(QLatin1String(kTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(454, 367);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tbMRU = new QToolBar(this);
    tbMRU->setObjectName(QStringLiteral("tbMRU"));
    tbMRU->setIconSize(QSize(22, 22));
    btnAdd = addButton(tbMRU, "btnAdd", "Add Entry", QStyle::SP_FileDialogNewFolder);
    btnEdit = addButton(tbMRU, "btnEdit", "Edit Selected Entry", QStyle::SP_FileDialogDetailedView);
    btnDelete = addButton(tbMRU, "btnDelete", "Delete Selected Item(s)", QStyle::SP_TrashIcon);
    btnClear = addButton(tbMRU, "btnClear", "Clear List", QStyle::SP_DialogResetButton);
    tbMRU->addSeparator();
    btnSort = addButton(tbMRU, "btnSort", "Sort List", QStyle::SP_ArrowDown);
    btnDuplicateRemove = addButton(tbMRU, "btnDuplicateRemove", "Remove Duplicates/Blank Lines",
                                   QStyle::SP_DialogDiscardButton);
    tbMRU->addSeparator();
    btnImport = addButton(tbMRU, "btnImport", "", QStyle::SP_DialogOpenButton);
    btnExport = addButton(tbMRU, "btnExport", "", QStyle::SP_DialogSaveButton);
    layout->addWidget(tbMRU);

    lbMRU = new TWideListBox(2500, this);
    lbMRU->setObjectName(QStringLiteral("lbMRU"));
    lbMRU->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbMRU->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(16);
    lbMRU->setFont(font);
    layout->addWidget(lbMRU, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    layout->addWidget(ButtonPanel1);

    connect(btnAdd, &QToolButton::clicked, this, &TfrmDLGMRU::btnAddClick);
    connect(btnEdit, &QToolButton::clicked, this, &TfrmDLGMRU::btnEditClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmDLGMRU::btnDeleteClick);
    connect(btnClear, &QToolButton::clicked, this, &TfrmDLGMRU::btnClearClick);
    connect(btnSort, &QToolButton::clicked, this, &TfrmDLGMRU::btnSortClick);
    connect(btnDuplicateRemove, &QToolButton::clicked, this, &TfrmDLGMRU::btnDuplicateRemoveClick);
    connect(btnImport, &QToolButton::clicked, this, &TfrmDLGMRU::btnImportClick);
    connect(btnExport, &QToolButton::clicked, this, &TfrmDLGMRU::btnExportClick);
    // Both answers only close the window; EditMRUList does the saving after looking at the result.
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDLGMRU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    lbMRU->setFocus();
}

void TfrmDLGMRU::setEntries(const TStrings& entries)
{
    // clear() deletes the rows, along with the selection and the current row, so item pointers
    // held from before are dead afterwards.
    lbMRU->clear();
    for (const std::string& e : entries)
        lbMRU->addItem(Q(e));
}

TStrings TfrmDLGMRU::entries() const
{
    TStrings out;
    for (int i = 0; i < lbMRU->count(); ++i)
        out.push_back(S(lbMRU->item(i)->text()));
    return out;
}

void TfrmDLGMRU::btnAddClick()
{
    // Cancel and a blank answer both come out empty here, so one test covers them. Trimming comes
    // before the lookup, so " a.txt " is compared and stored as "a.txt".
    const QString answer = Q(InputText(S(windowTitle()), "Enter Item : ", std::string())).trimmed();
    if (!answer.isEmpty() && !listed(*lbMRU, answer))
        lbMRU->addItem(answer);
}

void TfrmDLGMRU::btnEditClick()
{
    // The current row can be unselected, for instance after a Ctrl+click on it; then a selected
    // row is taken instead, and with none selected nothing happens. Unlike in btnAddClick, the
    // answer is not looked up in the list, so an edit can produce a duplicate.
    QListWidgetItem* row = lbMRU->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QListWidgetItem*> selected = lbMRU->selectedItems();
        if (selected.isEmpty())
            return;
        row = selected.front();
    }
    const QString answer = Q(InputText(S(windowTitle()), "Enter Item : ", S(row->text()))).trimmed();
    if (!answer.isEmpty())
        row->setText(answer);
}

void TfrmDLGMRU::btnDeleteClick()
{
    const int count = static_cast<int>(lbMRU->selectedItems().size());
    if (!agreed("Is it okay to delete [" + FormatThousands(count) + "] items?"))
        return;
    // Runs from the end because removing a row moves the later ones up: with rows 1 and 2
    // selected, a forward loop would remove 1 and then step over the old 2. takeItem gives up
    // ownership, so the row must be deleted here.
    for (int i = lbMRU->count() - 1; i >= 0; --i)
        if (lbMRU->item(i)->isSelected())
            delete lbMRU->takeItem(i);
}

void TfrmDLGMRU::btnClearClick()
{
    if (agreed("This will clear the list, is that okay?"))
        lbMRU->clear();
}

void TfrmDLGMRU::btnSortClick()
{
    if (!agreed("Is it okay to sort?"))
        return;
    TStrings rows = entries();
    wordlists::SortCaseInsensitive(rows);
    setEntries(rows);
}

void TfrmDLGMRU::btnDuplicateRemoveClick()
{
    if (!agreed("This might remove entries, is it okay to continue?"))
        return;
    // Rows of spaces count as blank, but the rows that are kept go on with their own spaces
    // untrimmed.
    TStrings filled;
    for (int i = 0; i < lbMRU->count(); ++i)
        if (const QString text = lbMRU->item(i)->text(); !text.trimmed().isEmpty())
            filled.push_back(S(text));
    setEntries(DistinctIgnoringCase(filled));
}

void TfrmDLGMRU::btnExportClick()
{
    QString file = platform::chooseSaveFile(this, QStringLiteral("Export File As..."), QString(), ToQtFileFilter(kFilter));
    if (file.isEmpty())
        return;
    // "list" becomes "list.quilMRU", while "list.txt" keeps its ending.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".quilMRU");
    // A failed write leaves an earlier export as it was.
    if (QString reason; !platform::writeFileWhole(file, HistoryFileText(entries()), reason)) {
        ShowWarning(kTitle, "Could not write " + S(file) + ":\n" + S(reason));
        return;
    }
    ShowPlainMessage(QStringLiteral("Exported to :\n\r") + QFileInfo(file).fileName());
}

void TfrmDLGMRU::btnImportClick()
{
    const QString file =
        platform::chooseOpenFile(this, QStringLiteral("Import Existing File"), QString(), ToQtFileFilter(kFilter));
    // Cancel gives an empty name and ends quietly, as does a path that is not a file.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // Only a file read whole is taken: a read that stopped short would import part of it as all.
    std::string why;
    const std::optional<TStrings> lines = ReadIncomingLines(S(file), &why);
    if (!lines) {
        ShowWarning(kTitle, "Could not read " + S(file) + ":\n" + why + "\nNothing was imported.");
        return;
    }
    int taken = 0;
    for (const std::string& line : *lines) {
        const QString text = Q(line);
        // The lookup runs against the growing list, so a line repeated inside the file is taken
        // once as well: "a", "b", "a" imported into a list holding "b" adds one row.
        if (listed(*lbMRU, text))
            continue;
        lbMRU->addItem(text);
        ++taken;
    }
    if (taken > 0)
        ShowPlainMessage(QStringLiteral("Imported From :\n\r") + QFileInfo(file).fileName() +
                                   QStringLiteral("Items Imported : [") + QString::number(taken) + QLatin1Char(']'));
    else
        ShowPlainMessage(QStringLiteral("Nothing Imported From : \n\r") + file);
}

// The length is passed along so that a zero byte in an entry does not cut it short. No entries
// give an empty result; "a" and "b" give six bytes, each letter followed by CR LF.
QByteArray HistoryFileText(const TStrings& entries)
{
    QByteArray text;
    for (const std::string& e : entries) {
        text.append(e.data(), static_cast<qsizetype>(e.size()));
        text.append("\r\n");
    }
    return text;
}

// The view borrows the bytes of text without copying them, so text has to live until the
// conversion has returned.
TStrings HistoryFileLines(const QByteArray& text)
{
    // The entries of an imported list reach the text (the names list) and the settings file: they
    // come in as every outside text does.
    return TextLines(DropControlCharacters(
        IncomingTextToUtf8(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))));
}

void EditMRUList(TBigIniFile& settings, const std::string& caption, const std::string& section)
{
    (void)caption; // the window keeps its own title whatever the caller calls the list
    // OK writes what the writer changed in the list: what another copy wrote meanwhile stays.
    TSettingsEdit edit(settings);
    TStrings list;
    edit.ReadNumberedList(section, list);
    TfrmDLGMRU dlg;
    dlg.setEntries(list);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // dlg is closed but still alive, so its rows can be read; they are handed over in their order
    // from top to bottom.
    edit.WriteNumberedList(section, dlg.entries());
    // A write that could not be made is said where every write of the settings is.
    edit.Write();
}
