/*
 * Builds the chapter tools' input windows from shared helpers: a constructor stacks a bold
 * heading, its edit controls and an OK/Cancel box in one column. The scene, footnote, to-do and
 * replace dialogs also start a repeating timer that reads the edits and enables or disables OK, so
 * text set by code counts just like typed text. The version and search dialogs run no timer, and
 * their OK stays enabled. Controls are children of their dialog and are destroyed with it, so
 * results must be read while the dialog still exists.
 */
#include "chapters/ChapterToolDialogs.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hands back the pointer with its own type, so a control can be created, named and stored in a
// typed member in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The size is scaled from the label's own font, so the heading follows the application font: 10
// points become 13.
TWriterLabel* header(QWidget* parent, QVBoxLayout* col, const QString& text)
{
    auto* label = named(new TWriterLabel(parent), "lblHeader");
    label->setWriterText(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    col->addWidget(label);
    return label;
}

// Adds the OK/Cancel row and returns OK, which the dialogs with a timer keep as btnOK. Call it
// last on the column, since the row lands below whatever was added before.
QPushButton* buttons(QDialog* dlg, QVBoxLayout* col)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    col->addWidget(box);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Named outright: a button that is still disabled when the window opens is not made the default,
    // and Enter would then press nothing once it is enabled.
    ok->setDefault(true);
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    return ok;
}

// A template because each dialog declares its own tmrUpdateTimer and they share no base class that
// has it. Call it at the end of a constructor: it runs the handler at once, and the handler uses
// btnOK and the edits.
template <class D>
void runUpdateTimer(D* dlg, int ms)
{
    // As a child of the dialog the timer is destroyed with it, so the captured dlg pointer is not
    // used after the dialog is gone.
    auto* t = new QTimer(dlg);
    t->setObjectName(QStringLiteral("tmrUpdate"));
    t->setInterval(ms);
    QObject::connect(t, &QTimer::timeout, dlg, [dlg] { dlg->tmrUpdateTimer(); });
    t->start();
    // Without this direct call OK would stay enabled over empty edits until the first tick.
    dlg->tmrUpdateTimer();
}

// The order of the items is the contract: a row's position is the option number that itemChecked
// and setItemChecked take.
QListWidget* checkList(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* list = named(new QListWidget(parent), "lbOptions");
    for (const char* text : items) {
        auto* item = new QListWidgetItem(QLatin1String(text), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A state has to be set even for an unchecked row, because Qt draws no check box for an
        // item that has none.
        item->setCheckState(Qt::Unchecked);
    }
    // About 20 pixels a row plus 8 for the frame: two options give 48, three give 68.
    list->setMaximumHeight(20 * static_cast<int>(items.size()) + 8);
    return list;
}

// A row that does not exist yields a null item and reads as unchecked.
bool itemChecked(const QListWidget* list, int i)
{
    const QListWidgetItem* item = list->item(i);
    return item && item->checkState() == Qt::Checked;
}

void setItemChecked(QListWidget* list, int i, bool on)
{
    if (QListWidgetItem* item = list->item(i))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Compares code units, so the space and everything below it, tabs and line breaks included, count
// as blank, and an empty text is blank too. A non-breaking space (U+00A0) lies above the limit and
// counts as text.
bool IsBlankText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > ' ')
            return false;
    return true;
}

TfrmDLGScene::TfrmDLGScene(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGScene"));
    setWindowTitle(QStringLiteral("Scene Tag"));
    auto* col = new QVBoxLayout(this);
    header(this, col, QStringLiteral("Scene Tag"));
    col->addWidget(new QLabel(QStringLiteral("Enter Scene Tag Content (Cannot be blank) : "), this));
    memScene = named(new QPlainTextEdit(this), "memScene");
    // Tab types a tab into the memo instead of moving on. A memo holding only tabs is still blank,
    // so OK stays disabled.
    memScene->setTabChangesFocus(false);
    col->addWidget(memScene, 1);
    btnOK = buttons(this, col);
    resize(420, 240);
    runUpdateTimer(this, 150);
}

void TfrmDLGScene::tmrUpdateTimer() { btnOK->setEnabled(!IsBlankText(memScene->toPlainText())); }

// The OK button returned by buttons() is not kept: an entry with an empty title or empty notes can
// be accepted.
TfrmDLGVersion::TfrmDLGVersion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGVersion"));
    setWindowTitle(QStringLiteral("Version Entry Editor"));
    auto* col = new QVBoxLayout(this);
    lblHeader = header(this, col, QStringLiteral("Version Entry Editor"));
    auto* form = new QFormLayout;
    txtGUID = named(new QLineEdit(this), "txtGUID");
    txtGUID->setReadOnly(true);
    txtDateTime = named(new QLineEdit(this), "txtDateTime");
    txtDateTime->setReadOnly(true);
    txtTitle = named(new QLineEdit(this), "txtTitle");
    txtNotes = named(new QLineEdit(this), "txtNotes");
    form->addRow(QStringLiteral("GUID : "), txtGUID);
    form->addRow(QStringLiteral("Date/Time : "), txtDateTime);
    form->addRow(QStringLiteral("Title : "), txtTitle);
    form->addRow(QStringLiteral("Notes : "), txtNotes);
    col->addLayout(form);
    rtfVersion = named(new QTextEdit(this), "rtfVersion");
    rtfVersion->setReadOnly(true);
    rtfVersion->setAcceptRichText(false);
    col->addWidget(rtfVersion, 1);
    buttons(this, col);
    resize(640, 480);
    // The caret goes where the author types: the fixed fields can still be clicked to copy from.
    for (QWidget* fixed : {static_cast<QWidget*>(txtGUID), static_cast<QWidget*>(txtDateTime)})
        fixed->setFocusPolicy(Qt::ClickFocus);
    txtTitle->setFocus();
}

// Replaces the constructor's default wording in both places that show it, the window title and the
// heading, so the two stay alike.
void TfrmDLGVersion::SetHeader(const QString& text)
{
    ShowWriterTitle(*this, text);
    ShowWriterText(*lblHeader, text);
}

TfrmDLGFootnote::TfrmDLGFootnote(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGFootnote"));
    setWindowTitle(QStringLiteral("Quillaro :: Footnote Definition"));
    auto* col = new QVBoxLayout(this);
    header(this, col, QStringLiteral("Footnote Editor"));
    auto* form = new QFormLayout;
    cboFootnote = named(new QComboBox(this), "cboFootnote");
    // Entries are padded to two digits and the index is one less than the number: "Footnote 03"
    // sits at index 2.
    for (int i = 1; i <= 20; ++i)
        cboFootnote->addItem(QStringLiteral("Footnote %1").arg(i, 2, 10, QLatin1Char('0')));
    // Starts with no footnote chosen and the box disabled, so the writer cannot pick one. OK stays
    // disabled until code sets an index.
    cboFootnote->setCurrentIndex(-1);
    cboFootnote->setEnabled(false);
    memDefinition = named(new QLineEdit(this), "memDefinition");
    form->addRow(QStringLiteral("Title : "), cboFootnote);
    form->addRow(QStringLiteral("Definition : "), memDefinition);
    col->addLayout(form);
    auto* bar = new QToolBar(this);
    auto tool = [&](const char* name, const QString& text, const QString& open, const QString& close) {
        auto* b = named(new QToolButton(bar), name);
        b->setText(text);
        bar->addWidget(b);
        // The inner lambda copies open and close, because it runs on later clicks, when the
        // strings passed to tool() no longer exist.
        connect(b, &QToolButton::clicked, this, [this, open, close] { wrapSelection(open, close); });
        return b;
    };
    btnBold = tool("btnBold", QStringLiteral("B"), QStringLiteral("[B]"), QStringLiteral("[/B]"));
    btnItalic = tool("btnItalic", QStringLiteral("I"), QStringLiteral("[I]"), QStringLiteral("[/I]"));
    btnUnderline = tool("btnUnderline", QStringLiteral("U"), QStringLiteral("[U]"), QStringLiteral("[/U]"));
    col->addWidget(bar);
    btnOK = buttons(this, col);
    resize(480, 180);
    runUpdateTimer(this, 250);
}

void TfrmDLGFootnote::tmrUpdateTimer()
{
    btnOK->setEnabled(cboFootnote->currentIndex() >= 0 && !IsBlankText(memDefinition->text()));
}

// With "big " selected in "a big dog" and the bold tags, start is 2 and the blank is dropped from
// the selection, giving "a [B]big[/B] dog". The wrapped part is 10 characters long, so the caret
// goes to 12, right behind the closing tag.
void TfrmDLGFootnote::wrapSelection(const QString& open, const QString& close)
{
    int start = memDefinition->selectionStart();
    QString selected = memDefinition->selectedText();
    // QLineEdit reports -1 when nothing is selected. An empty pair of tags then goes in at the
    // caret.
    if (start < 0) {
        start = memDefinition->cursorPosition();
        selected.clear();
    }
    if (!selected.isEmpty() && selected.endsWith(QLatin1Char(' ')))
        selected.chop(1);
    QString text = memDefinition->text();
    const QString wrapped = open + selected + close;
    // The length is that of the shortened selection, so a dropped trailing blank stays in the text
    // behind the closing tag.
    text.replace(start, selected.size(), wrapped);
    memDefinition->setText(text);
    // setText moves the caret to the end of the line, so it is put back from the start saved
    // earlier.
    memDefinition->setCursorPosition(start + static_cast<int>(wrapped.size()));
    memDefinition->setFocus();
}

TfrmDLGToDo::TfrmDLGToDo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGToDo"));
    setWindowTitle(QStringLiteral("To Do"));
    auto* col = new QVBoxLayout(this);
    header(this, col, QStringLiteral("To Do Entry"));
    auto* form = new QFormLayout;
    chkComplete = named(new QCheckBox(QStringLiteral("To Do is Complete ? "), this), "chkComplete");
    form->addRow(QStringLiteral("Done : "), chkComplete);
    memToDo = named(new QLineEdit(this), "memToDo");
    // The limit also cuts pasted text and text from insertText, which keeps the remaining count
    // from going below zero.
    memToDo->setMaxLength(MaxLength);
    stToDo = named(new QLabel(this), "stToDo");
    form->addRow(stToDo, memToDo);
    col->addLayout(form);
    auto* bar = new QToolBar(this);
    // Unlike the footnote bar, this one connects no click; the buttons are public members for the
    // opener to connect.
    auto tool = [&](const char* name, const QString& hint) {
        auto* b = named(new QToolButton(bar), name);
        b->setText(hint);
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    btnAddTitle = tool("btnAddTitle", QStringLiteral("Title"));
    btnAddSummary = tool("btnAddSummary", QStringLiteral("Summary"));
    btnInsertSelected = tool("btnInsertSelected", QStringLiteral("Selected"));
    col->addWidget(bar);
    btnOK = buttons(this, col);
    resize(480, 200);
    runUpdateTimer(this, 250);
}

// The count is taken afresh on each tick: an empty memo shows 2048, "Buy ink" shows 2041.
void TfrmDLGToDo::tmrUpdateTimer()
{
    btnOK->setEnabled(!IsBlankText(memToDo->text()));
    stToDo->setText(QStringLiteral("To Do : \n%1").arg(MaxLength - memToDo->text().size()));
}

// QLineEdit::insert replaces a selection if there is one, and drops whatever would exceed
// MaxLength.
void TfrmDLGToDo::insertText(const QString& text)
{
    memToDo->insert(text);
    memToDo->setFocus();
}

TfrmDLGSearchNew::TfrmDLGSearchNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGSearchNew"));
    setWindowTitle(QStringLiteral("Search Content"));
    auto* col = new QVBoxLayout(this);
    header(this, col, QStringLiteral("Search Content"));
    auto* form = new QFormLayout;
    txtSearchText = named(new QLineEdit(this), "txtSearchText");
    form->addRow(QStringLiteral("Search Text : "), txtSearchText);
    // Row 0 is match case and row 1 whole word; callers pass these numbers to checked and
    // setChecked.
    lbOptions = checkList(this, {"Match Case", "Whole Word"});
    form->addRow(QStringLiteral("Options : "), lbOptions);
    col->addLayout(form);
    buttons(this, col);
    resize(420, 200);
}

bool TfrmDLGSearchNew::checked(int option) const { return itemChecked(lbOptions, option); }
void TfrmDLGSearchNew::setChecked(int option, bool on) { setItemChecked(lbOptions, option, on); }

TfrmDLGReplace::TfrmDLGReplace(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGReplace"));
    setWindowTitle(QStringLiteral("Search and Replace"));
    auto* col = new QVBoxLayout(this);
    header(this, col, QStringLiteral("Global Search And Replace (Whole Words Only!)"));
    auto* warn = new QLabel(QStringLiteral("Case Sensitive!"), this);
    warn->setAlignment(Qt::AlignCenter);
    col->addWidget(warn);
    auto* form = new QFormLayout;
    txtSearchText = named(new QLineEdit(this), "txtSearchText");
    txtReplaceText = named(new QLineEdit(this), "txtReplaceText");
    form->addRow(QStringLiteral("Search Text : "), txtSearchText);
    form->addRow(QStringLiteral("Replace With : "), txtReplaceText);
    col->addLayout(form);
    // The options have a panel of their own, so HideOptions can take away the list and its caption
    // together.
    pnlOptions = named(new QWidget(this), "pnlOptions");
    auto* opts = new QFormLayout(pnlOptions);
    opts->setContentsMargins(0, 0, 0, 0);
    // The rows must stay in the order of the enum MatchCase, ReplaceAll, WholeDocument, whose
    // values are used as row numbers.
    lbOptions = checkList(pnlOptions, {"Match Case", "Replace All", "Whole Document"});
    opts->addRow(QStringLiteral("Options : "), lbOptions);
    col->addWidget(pnlOptions);
    btnOK = buttons(this, col);
    resize(460, 260);
    runUpdateTimer(this, 250);
}

// The replacement must hold visible text as well, so a term cannot be replaced with nothing or
// with blanks alone.
void TfrmDLGReplace::tmrUpdateTimer()
{
    btnOK->setEnabled(!IsBlankText(txtSearchText->text()) && !IsBlankText(txtReplaceText->text()));
}

// A dialog 260 high with a panel of 90 is resized to 170; less than 120 is not asked for.
void TfrmDLGReplace::HideOptions()
{
    const int h = pnlOptions->sizeHint().height();
    pnlOptions->hide();
    resize(width(), std::max(120, height() - h));
}

// Runs on every show, after the caller has filled the edits, so the selection covers the text set
// from outside.
void TfrmDLGReplace::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtSearchText->setFocus(Qt::TabFocusReason);
    txtSearchText->selectAll();
}

bool TfrmDLGReplace::checked(int option) const { return itemChecked(lbOptions, option); }
void TfrmDLGReplace::setChecked(int option, bool on) { setItemChecked(lbOptions, option, on); }
