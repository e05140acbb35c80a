/*
 * Edits a comma-separated line as a list with one row for each piece. The free functions at the
 * end go through runEditor, which fills the dialog with SetLine, runs it modally and reads Line
 * back after OK; they differ in the mode they ask for and in what a cancel gives. While the window
 * is open the rows of lbTags are the whole state of the edit: the buttons change them directly,
 * and the caller sees nothing of it before OK.
 */
#include "elements/uDLGTagEdit.h"

#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "elements/ElementKinds.h"
#include "options/uDLGGlobalTags.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the pointer it was given with its type kept, so a widget can be created, named and
// stored in one expression.
template <class T> T* named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* b = named(new QToolButton(bar), name);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

// Shared by both ways of adding rows, so a tag that differs from a row only in case counts as
// already there.
bool hasRowText(const QListWidget* list, const QString& text)
{
    return IndexIgnoringCase(*list, text) >= 0;
}

// An empty optional means the window was not accepted, while an empty string means OK on a list
// with no text left. Callers rely on that difference.
std::optional<std::string> runEditor(const std::string& line, bool words, const TBigIniFile* settings = nullptr)
{
    TfrmDLGTagEdit dlg(settings);
    if (words)
        dlg.SetWordMode();
    // `words` also decides about empty pieces: "a,,b" gives three rows in word mode, the middle
    // one blank, and two rows for tags.
    dlg.SetLine(line, !words);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.Line();
}

} // namespace

TfrmDLGTagEdit::TfrmDLGTagEdit(const TBigIniFile* settings, QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmDLGTagEdit"));
    setWindowTitle(QStringLiteral("Tag Editor"));
    setFixedSize(450, 345);

    auto* main = new QVBoxLayout(this);
    auto* header = named(new QLabel(QStringLiteral("Tag Editor")), "lblHeader");
    QFont f = header->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    header->setFont(f);
    main->addWidget(header);

    auto* row = new QHBoxLayout;
    stTag = named(new QLabel(QStringLiteral("Tag : ")), "stTag");
    txtTag = named(new QLineEdit, "txtTag");
    // Typed tags are capitals.
    connect(txtTag, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited is sent for the user's typing but not for setText, so the change below does
        // not call this handler again.
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = txtTag->cursorPosition();
            txtTag->setText(up);
            // setText moves the cursor to the end; without putting it back, typing in the middle
            // of a tag would jump after each small letter.
            txtTag->setCursorPosition(pos);
        }
    });
    txtTag->installEventFilter(this);
    btnTag_Edit_Add = named(new QToolButton, "btnTag_Edit_Add");
    btnTag_Edit_Add->setText(QStringLiteral("+"));
    btnTag_Edit_Add->setToolTip(QStringLiteral("Add"));
    connect(btnTag_Edit_Add, &QToolButton::clicked, this, [this] { btnTag_AddClick(); });
    row->addWidget(stTag);
    row->addWidget(txtTag, 1);
    row->addWidget(btnTag_Edit_Add);
    main->addLayout(row);

    tbTags = named(new QToolBar, "tbTags");
    tbTags->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnTag_Add = toolButton(tbTags, "btnTag_Add", QStringLiteral("Add"), QStyle::SP_FileDialogNewFolder);
    btnTag_Edit = toolButton(tbTags, "btnTag_Edit", QStringLiteral("Rename"), QStyle::SP_FileDialogDetailedView);
    btnTag_Delete = toolButton(tbTags, "btnTag_Delete", QStringLiteral("Remove"), QStyle::SP_TrashIcon);
    btnGlobalTags = toolButton(tbTags, "btnGlobalTags", QStringLiteral("Global Tags"), QStyle::SP_DirIcon);
    connect(btnTag_Add, &QToolButton::clicked, this, [this] { btnTag_AddClick(); });
    connect(btnTag_Edit, &QToolButton::clicked, this, [this] { btnTag_EditClick(); });
    connect(btnTag_Delete, &QToolButton::clicked, this, [this] { btnTag_DeleteClick(); });
    connect(btnGlobalTags, &QToolButton::clicked, this, [this] { btnGlobalTagsClick(); });
    main->addWidget(tbTags);

    lbTags = named(new QListWidget, "lbTags");
    lbTags->setSelectionMode(QAbstractItemView::ExtendedSelection);
    main->addWidget(lbTags, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // Enter in the tag field adds; it must not close the window.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
}

bool TfrmDLGTagEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnTag_AddClick();
            // Returning true ends the key press here, so neither the line edit nor the dialog
            // handles it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDLGTagEdit::SetWordMode()
{
    setWindowTitle(QStringLiteral("Word Field Editor"));
    stTag->setText(QStringLiteral("Word : "));
    btnGlobalTags->setVisible(false);
}

// Replaces all rows. Pieces are trimmed before the test for empty, so with `dropEmpty` the line
// "A, ,B" gives just the rows "A" and "B".
void TfrmDLGTagEdit::SetLine(const std::string& line, bool dropEmpty)
{
    TStrings pieces;
    SplitToList(pieces, line, ',');
    lbTags->clear();
    for (const std::string& piece : pieces) {
        const std::string t = TrimText(piece);
        if (dropEmpty && t.empty())
            continue;
        lbTags->addItem(Q(t));
    }
}

// Trimming serves only the test for blank rows; a kept row goes out with its own spaces. Blank
// rows are left out in word mode too, so "a,,b" comes back as "a,b" even when nothing was edited.
std::string TfrmDLGTagEdit::Line() const
{
    std::string out;
    for (int i = 0; i < lbTags->count(); ++i) {
        const std::string t = S(lbTags->item(i)->text());
        if (TrimText(t).empty())
            continue;
        // Testing the output instead of the row number avoids a leading comma when the first rows
        // are blank.
        if (!out.empty())
            out += ',';
        out += t;
    }
    return out;
}

// Reached from the "+" button, the toolbar and Enter. The field is cleared only after a row was
// added, so a refused duplicate stays there to be corrected.
void TfrmDLGTagEdit::btnTag_AddClick()
{
    const QString text = txtTag->text();
    if (text.isEmpty() || hasRowText(lbTags, text))
        return;
    lbTags->addItem(text);
    txtTag->clear();
}

// Works on the current row alone, even when several are selected. An empty answer keeps the old
// text.
void TfrmDLGTagEdit::btnTag_EditClick()
{
    QListWidgetItem* current = lbTags->currentItem();
    if (!current)
        return;
    const std::string typed = InputText("Quillaro", "Edit Tag:", S(current->text()));
    if (!typed.empty())
        current->setText(Q(typed));
}

void TfrmDLGTagEdit::btnTag_DeleteClick()
{
    if (Ask("Are you sure?") != 6)
        return;
    // Goes from the last row to the first because taking a row moves the later ones up: counting
    // upwards with rows 1 and 2 selected, old row 2 would slip to index 1 and be passed over.
    // takeItem gives up ownership of the item, hence the delete.
    for (int i = lbTags->count() - 1; i >= 0; --i)
        if (lbTags->item(i)->isSelected())
            delete lbTags->takeItem(i);
}

void TfrmDLGTagEdit::btnGlobalTagsClick()
{
    std::vector<std::string> picked;
    ShowGlobalTags(settings_, "Tags", picked);
    // The rows are searched again for each tag, so one that occurs twice in `picked` is added
    // once.
    for (const std::string& tag : picked)
        if (!hasRowText(lbTags, Q(tag)))
            lbTags->addItem(Q(tag));
}

// A cancel gives the input back, so the caller can store the result without asking how the window
// closed. OK can change the line without any edit, since the pieces are trimmed: "A, B" becomes
// "A,B".
std::string EditTagList(const std::string& tags, const TBigIniFile& settings)
{
    return runEditor(tags, false, &settings).value_or(tags);
}

std::optional<std::string> ChooseTagList(const std::string& tags, const TBigIniFile& settings)
{
    return runEditor(tags, false, &settings);
}
std::string EditWordField(const std::string& words) { return runEditor(words, true).value_or(words); }
