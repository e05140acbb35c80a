/*
 * Builds a small name and value form over a tree of macro rows and keeps the two in step. fill
 * loads the rows from an ini file, a click on a row copies it into the fields, and the add and
 * save commands carry the fields back into the tree. Save and delete act on the tree's current
 * row, so the selection is the state they share. Edits stay in the tree: the methods here write no
 * ini file. TfrmDLGCustomTags puts the same editor into a dialog of its own.
 */
#include "options/uMacroEditor.h"

#include "core/IncomingText.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uWarning.h"
#include "chapters/uDLGTextEditor.h"
#include "options/MacroSets.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Shared by opening and saving a value, so both dialogs offer the same file types.
constexpr const char* kValueFilter = "Text Files (*.txt *.lst)";

// The object name lets the button be found by name. The bar takes the button over, so callers need
// not delete it.
QToolButton* addButton(QToolBar* bar, const char* name, const char* text)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    bar->addWidget(b);
    return b;
}

} // namespace

TMacroEditor::TMacroEditor(QWidget* page, QBoxLayout* layout, QTreeWidget* rows, bool enterStartsLine)
    : QObject(page), lvTags(rows), enterStartsLine_(enterStartsLine)
{
    auto* form = new QFormLayout;
    txtName = new QLineEdit(page);
    txtName->setObjectName(QStringLiteral("txtName"));
    form->addRow(QStringLiteral("Tag Name : "), txtName);
    memValue = new QPlainTextEdit(page);
    memValue->setObjectName(QStringLiteral("memValue"));
    memValue->setTabChangesFocus(false);
    // In one-line mode a long value scrolls sideways instead of wrapping, and the filter lets
    // eventFilter see Enter before the memo does.
    if (!enterStartsLine) {
        memValue->setLineWrapMode(QPlainTextEdit::NoWrap);
        memValue->installEventFilter(this);
    }
    form->addRow(QStringLiteral("Tag Value : "), memValue);

    // This bar works on the value memo alone; the second bar works on the rows.
    auto* ziza = new QToolBar(page);
    ziza->setObjectName(QStringLiteral("tbZiza"));
    auto* useEditor = addButton(ziza, "btnZiza_Editor", "Editor");
    useEditor->setToolTip(QStringLiteral("Use editor"));
    connect(useEditor, &QToolButton::clicked, this, &TMacroEditor::btnZiza_EditorClick);
    connect(addButton(ziza, "btnOpenZiza", "Open"), &QToolButton::clicked, this, &TMacroEditor::btnOpenZizaClick);
    connect(addButton(ziza, "btnSaveZiza", "Save"), &QToolButton::clicked, this, &TMacroEditor::btnSaveZizaClick);
    connect(addButton(ziza, "btnClearZiza", "Clear"), &QToolButton::clicked, this, &TMacroEditor::btnClearZizaClick);

    auto* tags = new QToolBar(page);
    tags->setObjectName(QStringLiteral("tbTagEditor"));
    connect(addButton(tags, "btnAdd", "Add"), &QToolButton::clicked, this, &TMacroEditor::btnAddClick);
    connect(addButton(tags, "btnDelete", "Delete"), &QToolButton::clicked, this, &TMacroEditor::btnDeleteClick);
    // Kept hidden because a click on a row already runs btnEditClick, through the connection at
    // the end.
    QToolButton* edit = addButton(tags, "btnEdit", "Edit");
    edit->setVisible(false);
    connect(edit, &QToolButton::clicked, this, &TMacroEditor::btnEditClick);
    connect(addButton(tags, "btnTag_Save", "Save"), &QToolButton::clicked, this, &TMacroEditor::btnTag_SaveClick);

    // indexOf gives -1 for a list that is not in the layout yet, and the fields then go to the
    // end. In the custom tag dialog the list is at 2, so the form lands at 2, the bars at 3 and 4,
    // and the list moves to 5.
    const int at = layout->indexOf(rows) < 0 ? layout->count() : layout->indexOf(rows);
    layout->insertLayout(at, form);
    layout->insertWidget(at + 1, ziza);
    layout->insertWidget(at + 2, tags);
    // A list already in the layout was only pushed down by the inserts; adding it again is needed
    // only when it was not there.
    if (layout->indexOf(rows) < 0)
        layout->addWidget(rows, 1);
    rows->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    rows->setColumnWidth(0, 180);
    rows->setRootIsDecorated(false);
    // With sorting on, an added or renamed row moves to its sorted place by itself.
    rows->setSortingEnabled(true);
    rows->sortByColumn(0, Qt::AscendingOrder);
    connect(rows, &QTreeWidget::itemClicked, this, [this] { btnEditClick(); });
}

bool TMacroEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A stored value is one line: a line typed apart here would be joined to the next unseen.
    if (!enterStartsLine_ && watched == memValue && event->type() == QEvent::KeyPress) {
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
        // swallowed.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TMacroEditor::fill(const TBigIniFile& ini)
{
    // Deletes the old rows, so item pointers taken before a fill must not be used afterwards.
    lvTags->clear();
    for (const TMacro& m : ReadMacroSet(ini))
        new TListRow(lvTags, QStringList{Q(m.Name), Q(m.Value)});
}

void TMacroEditor::btnAddClick()
{
    // The tree given as parent owns the new row.
    new TListRow(lvTags, QStringList{txtName->text(), memValue->toPlainText()});
    txtName->clear();
    memValue->clear();
}

void TMacroEditor::btnDeleteClick()
{
    if (Ask("Are you sure?") != 6)
        return;
    // Deleting an item also takes it out of its tree. With no current row this deletes null, which
    // does nothing, and the fields are still cleared.
    delete lvTags->currentItem();
    txtName->clear();
    memValue->clear();
}

void TMacroEditor::btnEditClick()
{
    if (QTreeWidgetItem* row = lvTags->currentItem()) {
        txtName->setText(row->text(0));
        memValue->setPlainText(row->text(1));
    }
}

void TMacroEditor::btnTag_SaveClick()
{
    // The item pointer is held through both writes, because setting the name can re-sort the tree
    // and change the row's position.
    QTreeWidgetItem* row = lvTags->currentItem();
    if (!row)
        return;
    row->setText(0, txtName->text());
    row->setText(1, memValue->toPlainText());
    txtName->clear();
    memValue->clear();
}

void TMacroEditor::btnZiza_EditorClick()
{
    std::vector<std::string> lines;
    // An empty memo still yields one empty line, so the editor does not start with an empty list.
    for (const QString& l : memValue->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(S(l));
    // The lines are edited in place, and are then joined with nothing between them: "ab" and "cd"
    // become "abcd".
    EditStrings(&lines, "Ziza Value Editor", S(txtName->text()));
    std::string joined;
    for (const std::string& l : lines)
        joined += l;
    // Whatever the editor's result, the value becomes one line.
    memValue->setPlainText(Q(JoinValueLines(joined)));
}

void TMacroEditor::btnOpenZizaClick()
{
    const QString name = platform::chooseOpenFile(memValue, QString(), QString(), QLatin1String(kValueFilter));
    if (name.isEmpty())
        return;
    if (const std::optional<std::string> text = ReadIncomingText(S(name)))
        memValue->setPlainText(Q(*text));
    else
        ShowWarning("Quillaro", "The file could not be read:\n" + S(name));
}

void TMacroEditor::btnSaveZizaClick()
{
    QString name = platform::chooseSaveFile(memValue, QString(), QString(), QLatin1String(kValueFilter));
    if (name.isEmpty())
        return;
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".txt");
    // Writes just the memo's text, as UTF-8; the rows are not touched.
    if (QString reason; !platform::writeFileWhole(name, memValue->toPlainText().toUtf8(), reason))
        ShowWarning("Quillaro", "The value could not be saved: " + S(name) + "\n" + S(reason));
}

void TMacroEditor::btnClearZizaClick()
{
    if (Ask("Are you sure?") != 7)
        memValue->clear();
}

TfrmDLGCustomTags::TfrmDLGCustomTags(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGCustomTags"));
    setWindowTitle(QStringLiteral("Custom Tag Editor"));
    auto* l = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Custom Tag Editor"), this);
    l->addWidget(header);
    auto* warning = new QLabel(QStringLiteral("Works Directly to Project File!"), this);
    l->addWidget(warning);
    auto* rows = new QTreeWidget(this);
    rows->setObjectName(QStringLiteral("lvTags"));
    // The list must be in the layout before the editor is made, since the editor looks up its
    // place there.
    l->addWidget(rows, 1);
    editor = new TMacroEditor(this, l, rows, true);
    // Comes after the editor is made: the header labels set there create the second column, and
    // before that there is none to size.
    rows->setColumnWidth(1, 350);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    editor->txtName->setFocus();
}
