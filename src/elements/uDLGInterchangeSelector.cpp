/*
 * Narrows a caller's list of GUIDs to the ones the user leaves ticked. The public Select routines
 * differ only in the key they hand to selectByKey, which looks up a caption for every GUID, fills
 * the dialog with one row each and runs it modally. The tree is the only store of the choice: the
 * tool buttons change its check boxes, and Ticked reads them back together with the hidden GUID
 * text once the dialog has been accepted.
 */
#include "elements/uDLGInterchangeSelector.h"

#include "core/IncomingIniFile.h"
#include "elements/InterchangeFormat.h"
#include "core/uBigIni.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The vector is both input and result. With A, B and C passed in and B unticked, OK leaves A and
// C. A GUID that occurs twice gets two rows, each with its own tick.
void selectByKey(const std::string& fileName, std::vector<std::string>& guids, const char* key)
{
    if (fileName.empty() || !QFileInfo(Q(fileName)).isFile())
        return;
    TfrmDLGSelect dlg;
    {
        // The inner block ends the reader's life before the modal loop starts; by then the rows
        // hold their own copies of the names.
        const TIncomingIniFile read = ReadInterchangeFile(fileName, TIncomingUse::TakeIn);
        // A file without a readable document, or a section without the key, gives an empty
        // caption. The row is still added, so the GUID stays in the choice instead of silently
        // dropping out.
        for (const std::string& guid : guids)
            dlg.AddRow(read.Doc ? read.Doc->ReadString(guid, key, "") : std::string(), guid);
    }
    // OK with no row ticked empties the vector, which a caller has to tell apart from Cancel.
    if (platform::showModal(dlg) == QDialog::Accepted)
        guids = dlg.Ticked();
}

// Mode 0 ticks, mode 1 unticks and other values invert. Under mode 2, rows that are on, off, on
// become off, on, off.
void setTicks(QTreeWidget* lv, int mode)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        const bool ticked = row->checkState(0) == Qt::Checked;
        const bool now = mode == 0 ? true : mode == 1 ? false : !ticked;
        row->setCheckState(0, now ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

TfrmDLGSelect::TfrmDLGSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGSelect"));
    setWindowTitle(QStringLiteral("Select Item(s)"));
    resize(522, 413);
    setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    auto* col = new QVBoxLayout(this);
    tbSelector = new QToolBar(this);
    tbSelector->setObjectName(QStringLiteral("tbSelector"));
    const auto button = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(tbSelector);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    ToolButton1 = button("ToolButton1", QStringLiteral("Tick All"), QStringLiteral("Tick every entry"));
    ToolButton2 = button("ToolButton2", QStringLiteral("Untick All"), QStringLiteral("Untick every entry"));
    ToolButton4 = button("ToolButton4", QStringLiteral("Invert"), QStringLiteral("Reverse every tick"));
    tbSelector->addWidget(ToolButton1);
    tbSelector->addWidget(ToolButton2);
    tbSelector->addSeparator();
    tbSelector->addWidget(ToolButton4);
    col->addWidget(tbSelector);

    lvSelect = new QTreeWidget(this);
    lvSelect->setObjectName(QStringLiteral("lvSelect"));
    lvSelect->setColumnCount(2);
    lvSelect->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("GUID")});
    lvSelect->setHeaderHidden(true);
    lvSelect->setColumnWidth(0, 250);
    // Hiding the column affects the display only; Ticked still reads the GUID from it.
    lvSelect->setColumnHidden(1, true);
    lvSelect->setRootIsDecorated(false);
    lvSelect->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSelect->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSelect->setFrameShape(QFrame::NoFrame);
    lvSelect->header()->setStretchLastSection(true);
    col->addWidget(lvSelect, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    col->addWidget(ButtonPanel1);
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    lvSelect->setFocus();
}

void TfrmDLGSelect::AddRow(const std::string& name, const std::string& guid)
{
    auto* row = new TListRow(lvSelect, QStringList{Q(name), Q(guid)});
    // Setting a check state is also what makes Qt draw the box. Rows start ticked, so pressing OK
    // at once keeps the whole list.
    row->setCheckState(0, Qt::Checked);
}

std::vector<std::string> TfrmDLGSelect::Ticked() const
{
    std::vector<std::string> out;
    for (int i = 0; i < lvSelect->topLevelItemCount(); ++i)
        if (lvSelect->topLevelItem(i)->checkState(0) == Qt::Checked)
            out.push_back(S(lvSelect->topLevelItem(i)->text(1)));
    return out;
}

void TfrmDLGSelect::ToolButton1Click() { setTicks(lvSelect, 0); }
void TfrmDLGSelect::ToolButton2Click() { setTicks(lvSelect, 1); }
void TfrmDLGSelect::ToolButton4Click() { setTicks(lvSelect, 2); }

void SelectInterchangeElements(const std::string& fileName, std::vector<std::string>& guids)
{
    selectByKey(fileName, guids, "DisplayName");
}

void SelectInterchangeNotes(const std::string& fileName, std::vector<std::string>& guids)
{
    selectByKey(fileName, guids, "Title");
}

void SelectInterchangeWords(const std::string& fileName, std::vector<std::string>& guids)
{
    selectByKey(fileName, guids, "Word");
}
