/*
 * Builds the series editor: a tree on the left selects one of the pages in a stack, and each build
 * method creates one page and stores its fields in members. The button handlers work on those
 * fields, and nothing here saves the series itself; OK and Cancel only end the dialog with a
 * result. Auto-correct pairs live as rows in a tree and travel as text lines, made by
 * QuickCorrectLine and taken apart by SplitQuickCorrectLine. EditTags and ReadProjectQuickCorrect
 * are callbacks that may be unset, so they are tested before use.
 */
#include "projects/uDLGSeriesProperties.h"

#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "core/IncomingText.h"
#include "core/LinkRoutines.h"
#include "core/Categories.h"

#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/DateBox.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextStream>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

const char* const TfrmDLGSeriesProperties::RatingGuideURL = "https://www.fictionratings.com/";

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The order matters: cboSeries_StatusChange picks the date to set by index, with Planning at 1,
// Complete at 2 and Published at 3.
const QStringList kStatuses = {QStringLiteral("Created"), QStringLiteral("Planning"), QStringLiteral("Complete"),
                               QStringLiteral("Published")};

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

// Converts the default categories to a TStrings on the first call and returns that same list from
// then on. The reference stays valid until the program ends.
const TStrings& DesignCategories()
{
    static const TStrings list = [] {
        TStrings out;
        for (const QString& c : DefaultProjectCategories())
            out.push_back(c.toStdString());
        return out;
    }();
    return list;
}

// Reads the first two fields of a line and ignores the others: "teh|the|||" gives "teh" and "the".
// A line with fewer than two pieces returns false and leaves both outputs unchanged.
bool SplitQuickCorrectLine(const std::string& Line, std::string& ToCorrect, std::string& Correction)
{
    TStrings pieces;
    SplitToList(pieces, Line, '|');
    if (pieces.size() < 2)
        return false;
    ToCorrect = pieces[0];
    Correction = pieces[1];
    return true;
}

// The reverse of SplitQuickCorrectLine: "teh" and "the" give "teh|the|||". Neither text may
// contain '|', since the reader would then split it in the wrong place.
std::string QuickCorrectLine(const std::string& ToCorrect, const std::string& Correction)
{
    return ToCorrect + "|" + Correction + "|||";
}

// Creates every page up front, so all field members are set once the constructor returns. The
// numbers stored in the tree nodes are positions in nbSeries; a page inserted in the middle shifts
// those after it, and the node numbers must follow.
TfrmDLGSeriesProperties::TfrmDLGSeriesProperties(const TStrings& Categories, QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmDLGSeriesProperties"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* root = new QVBoxLayout(this);
    auto* header = named(new QLabel(QStringLiteral("Series Editor"), this), "lblHeader");
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    root->addWidget(header);

    auto* body = new QHBoxLayout;
    tvSeries = named(new QTreeWidget(this), "tvSeries");
    tvSeries->setHeaderHidden(true);
    tvSeries->setFixedWidth(170);
    nbSeries = named(new QStackedWidget(this), "nbSeries");
    // An empty list from the caller means the built-in categories are offered instead.
    const TStrings& categories = Categories.empty() ? DesignCategories() : Categories;
    nbSeries->addWidget(buildGeneral(categories)); // 0
    nbSeries->addWidget(buildNotes());             // 1
    nbSeries->addWidget(buildDates());             // 2
    nbSeries->addWidget(buildFolders());           // 3
    nbSeries->addWidget(buildAutoCorrect());       // 4
    // These take the positions 5 and 6, and no tree node leads to them.
    nbSeries->addWidget(new QWidget(this));        // two pages without content
    nbSeries->addWidget(new QWidget(this));

    // Stores the page number in the node, where tvSeriesClick reads it back. It returns the item
    // so that General can be kept as the parent of another node.
    auto node = [](QTreeWidgetItem* item, const char* caption, int page) {
        item->setText(0, QLatin1String(caption));
        item->setData(0, Qt::UserRole, page);
        return item;
    };
    QTreeWidgetItem* general = node(new TListRow(tvSeries), "General", 0);
    node(new TListRow(general), "Files and Folder's", 3);
    node(new TListRow(tvSeries), "Notes", 1);
    node(new TListRow(tvSeries), "Dates", 2);
    node(new TListRow(tvSeries), "Series Auto Correct", 4);
    // Files and Folder's sits below General and would be hidden at first if the tree stayed
    // collapsed.
    tvSeries->expandAll();
    tvSeries->setCurrentItem(general);
    nbSeries->setCurrentIndex(0);
    // currentItemChanged covers moving by keyboard and itemClicked covers a click on the row that
    // is already current. A click on another row triggers both, which does no harm because the
    // same page is simply set twice. They are connected after the first selection, so neither runs
    // during setup.
    connect(tvSeries, &QTreeWidget::itemClicked, this, [this] { tvSeriesClick(); });
    connect(tvSeries, &QTreeWidget::currentItemChanged, this, [this] { tvSeriesClick(); });
    body->addWidget(tvSeries);
    body->addWidget(nbSeries, 1);
    root->addLayout(body, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
    resize(760, 480);
}

QWidget* TfrmDLGSeriesProperties::buildGeneral(const TStrings& Categories)
{
    auto* page = named(new QWidget(this), "pgGeneral");
    auto* form = new QFormLayout(page);
    // Puts a field and its button on one line, with the field taking the spare width.
    auto withButton = [page](QWidget* field, QPushButton* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(b);
        return row;
    };
    txtSeries_ID = named(new QLineEdit(page), "txtSeries_ID");
    // The id can be selected and copied but not edited.
    txtSeries_ID->setReadOnly(true);
    auto* copyId = button(page, "btnChapter_CopyID", QStringLiteral("Copy"));
    connect(copyId, &QPushButton::clicked, this, [this] { btnChapter_CopyIDClick(); });
    form->addRow(QStringLiteral("ID : "), withButton(txtSeries_ID, copyId));
    txtSeries_Title = named(new QLineEdit(page), "txtSeries_Title");
    form->addRow(QStringLiteral("Title : "), txtSeries_Title);
    txtSeries_EMail = named(new QLineEdit(page), "txtSeries_EMail");
    auto* mail = button(page, "btnProj_WWW1", QStringLiteral("Mail"));
    connect(mail, &QPushButton::clicked, this, [this] { btnProj_WWW1Click(); });
    form->addRow(QStringLiteral("E-Mail : "), withButton(txtSeries_EMail, mail));
    txtSeries_Website = named(new QLineEdit(page), "txtSeries_Website");
    auto* www = button(page, "btnProj_WWW", QStringLiteral("Open"));
    connect(www, &QPushButton::clicked, this, [this] { btnProj_WWWClick(); });
    form->addRow(QStringLiteral("WWW : "), withButton(txtSeries_Website, www));
    txtSeries_Summary = named(new QLineEdit(page), "txtSeries_Summary");
    form->addRow(QStringLiteral("Summary : "), txtSeries_Summary);

    QStringList entries;
    for (const std::string& c : Categories)
        entries << Q(c);
    // Each entry holds the address of a member, so one loop body creates both boxes and stores
    // them. Both get the same entries, which is why CategoryList needs to read the items of only
    // one.
    for (auto [slot, name, caption] : {std::tuple{&cboSeries_Category, "cboSeries_Category", "Category : "},
                                       std::tuple{&cboSeries_SubCategory, "cboSeries_SubCategory", "Sub-Category : "}}) {
        auto* box = named(new QComboBox(page), name);
        box->setEditable(true);
        // Enter on a typed category does not add it to the list; CategoryList picks it up from the
        // edit text instead.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(entries);
        // Adding items to an empty box selects the first one; this returns it to no choice, so a
        // new series does not start with a category nobody picked.
        box->setCurrentIndex(-1);
        *slot = box;
        form->addRow(QLatin1String(caption), box);
    }
    cboSeries_Status = named(new QComboBox(page), "cboSeries_Status");
    cboSeries_Status->addItems(kStatuses);
    // activated is sent only for a choice made by the user. Setting the status from code does not
    // touch the dates, so stored dates are not overwritten with today's.
    connect(cboSeries_Status, &QComboBox::activated, this, [this] { cboSeries_StatusChange(); });
    form->addRow(QStringLiteral("Overall Status : "), cboSeries_Status);
    cboSeries_Rating = named(new QComboBox(page), "cboSeries_Rating");
    cboSeries_Rating->addItems({QStringLiteral("K"), QStringLiteral("K+"), QStringLiteral("T"), QStringLiteral("M"),
                                QStringLiteral("MA")});
    // The link target is a dummy. The label does not open links by itself, so a click only sends
    // linkActivated, and the handler decides what to open.
    auto* ratingCaption = named(new QLabel(QStringLiteral("<a href=\"#\">Over All Fiction Rating : </a>"), page),
                                "StaticText19");
    ratingCaption->setToolTip(QStringLiteral("Click to open descriptive website"));
    connect(ratingCaption, &QLabel::linkActivated, this, [this] { StaticText19Click(); });
    form->addRow(ratingCaption, cboSeries_Rating);
    txtSeries_Tags = named(new QLineEdit(page), "txtSeries_Tags");
    // Turns tags into capitals while they are typed. textEdited is not sent for setText, so the
    // handler does not call itself. setText moves the caret to the end, so its place is saved
    // first: typing b between A and C gives "ABC" with the caret at 2, not at 3.
    connect(txtSeries_Tags, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = txtSeries_Tags->cursorPosition();
        txtSeries_Tags->setText(t.toUpper());
        txtSeries_Tags->setCursorPosition(at);
    });
    auto* tag = button(page, "btnTag", QStringLiteral("Tags..."));
    connect(tag, &QPushButton::clicked, this, [this] { btnTagClick(); });
    form->addRow(QStringLiteral("Tags : "), withButton(txtSeries_Tags, tag));
    return page;
}

QWidget* TfrmDLGSeriesProperties::buildFolders()
{
    auto* page = named(new QWidget(this), "pgFilesNFolders");
    auto* col = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Default Project Folders"), page);
    auto* form = new QFormLayout(group);
    // Three rows of the same shape, each a path field with a chooser button; the member is filled
    // through its address.
    for (auto [slot, name, caption] : {std::tuple{&deExport, "deExport", "Export Directory : "},
                                       std::tuple{&deBackup, "deBackup", "Back-Up Directory : "},
                                       std::tuple{&deMedia, "deMedia", "Media Directory : "}}) {
        auto* edit = named(new QLineEdit(group), name);
        auto* choose = new QPushButton(QStringLiteral("..."), group);
        // The lambda copies the edit pointer, so each button stays tied to its own field. The
        // folder already entered is passed to the chooser, and an empty result, meaning cancelled,
        // keeps it.
        connect(choose, &QPushButton::clicked, this, [this, edit] {
            const QString dir = platform::chooseFolder(this, QStringLiteral("Select Folder"), edit->text());
            if (!dir.isEmpty())
                edit->setText(dir);
        });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(choose);
        form->addRow(QLatin1String(caption), row);
        *slot = edit;
    }
    col->addWidget(group);
    col->addStretch(1);
    return page;
}

QWidget* TfrmDLGSeriesProperties::buildNotes()
{
    auto* page = named(new QWidget(this), "pgNotes");
    auto* col = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    memSeries_Notes = named(new QPlainTextEdit(page), "memSeries_Notes");
    memSeries_Notes->setTabChangesFocus(false);
    // Adds a named action to the bar; the handler is moved into the connection, which keeps it for
    // as long as the action and the dialog exist.
    auto add = [this, bar](const char* name, const QString& caption, std::function<void()> f) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(f));
    };
    add("btnNotes_New", QStringLiteral("New"), [this] { btnNotes_NewClick(); });
    add("btnNotes_Open", QStringLiteral("Open"), [this] { btnNotes_OpenClick(); });
    add("btnNotes_SaveAs", QStringLiteral("Save As"), [this] { btnNotes_SaveAsClick(); });
    // The clipboard actions give the focus back to the notes so that typing can go on.
    add("btnNotes_Cut", QStringLiteral("Cut"), [this] { memSeries_Notes->cut(); memSeries_Notes->setFocus(); });
    add("btnNotes_Copy", QStringLiteral("Copy"), [this] { memSeries_Notes->copy(); memSeries_Notes->setFocus(); });
    add("btnNotes_Paste", QStringLiteral("Paste"), [this] { memSeries_Notes->paste(); memSeries_Notes->setFocus(); });
    add("ToolButton2", QStringLiteral("B"), [this] { wrapNotesSelection(QStringLiteral("[B]"), QStringLiteral("[/B]")); });
    add("ToolButton5", QStringLiteral("I"), [this] { wrapNotesSelection(QStringLiteral("[I]"), QStringLiteral("[/I]")); });
    add("ToolButton6", QStringLiteral("U"), [this] { wrapNotesSelection(QStringLiteral("[U]"), QStringLiteral("[/U]")); });
    col->addWidget(bar);
    col->addWidget(memSeries_Notes, 1);
    return page;
}

QWidget* TfrmDLGSeriesProperties::buildDates()
{
    auto* page = named(new QWidget(this), "pgDates");
    auto* form = new QFormLayout(page);
    for (auto [slot, name, caption] :
         {std::tuple{&deSeries_CreationDate, "deSeries_CreationDate", "Creation Date : "},
          std::tuple{&deSeries_PlanningDate, "deSeries_PlanningDate", "Planning Date : "},
          std::tuple{&deSeries_CompletedDate, "deSeries_CompletedDate", "Completed Date : "},
          std::tuple{&deSeries_PublishedDate, "deSeries_PublishedDate", "Published Date : "}}) {
        auto* edit = named(new TDateBox(page), name);
        // The user cannot type a date and has no arrows to step it, but setDate still works from
        // code, which is how a change of status updates it.
        edit->setReadOnly(true);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Every date starts as today until something sets another one.
        edit->setDate(platform::clock().today());
        form->addRow(QLatin1String(caption), edit);
        *slot = edit;
    }
    return page;
}

QWidget* TfrmDLGSeriesProperties::buildAutoCorrect()
{
    auto* page = named(new QWidget(this), "Page1");
    auto* col = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    // Returns the button so that the caller can still change it, as is done to hide Edit.
    auto add = [this, page, bar](const char* name, const QString& caption, std::function<void()> f) {
        QPushButton* b = button(page, name, caption);
        connect(b, &QPushButton::clicked, this, std::move(f));
        bar->addWidget(b);
        return b;
    };
    add("btnAutoCorrect_Add", QStringLiteral("Add"), [this] { btnAutoCorrect_AddClick(); });
    add("btnAutoCorrect_Update", QStringLiteral("Update"), [this] { btnAutoCorrect_UpdateClick(); });
    // Edit is created but kept out of sight, because a click on a row already runs the same
    // handler.
    add("btnAutoCorrect_Edit", QStringLiteral("Edit"), [this] { btnAutoCorrect_EditClick(); })->hide();
    add("btnAutoCorrect_Delete", QStringLiteral("Delete"), [this] { btnAutoCorrect_DeleteClick(); });
    add("btnAutoCorrectClear", QStringLiteral("Clear"), [this] { btnAutoCorrectClearClick(); });
    add("btnImportCurrent", QStringLiteral("Import Current"), [this] { btnImportCurrentClick(); });
    bar->addStretch(1);
    col->addLayout(bar);
    auto* form = new QFormLayout;
    txtToCorrect = named(new QLineEdit(page), "txtToCorrect");
    txtCorrection = named(new QLineEdit(page), "txtCorrection");
    form->addRow(QStringLiteral("To Correct : "), txtToCorrect);
    form->addRow(QStringLiteral("Correction : "), txtCorrection);
    col->addLayout(form);
    lvAutoCorrect = named(new QTreeWidget(page), "lvAutoCorrect");
    lvAutoCorrect->setRootIsDecorated(false);
    lvAutoCorrect->setHeaderLabels({QStringLiteral("To Correct"), QStringLiteral("Correction")});
    lvAutoCorrect->setColumnWidth(0, 250);
    lvAutoCorrect->setColumnWidth(1, 276);
    lvAutoCorrect->setSortingEnabled(true);
    // The list is kept sorted by the text to correct, so a new or changed row may move and its
    // index should not be remembered.
    lvAutoCorrect->sortByColumn(0, Qt::AscendingOrder);
    connect(lvAutoCorrect, &QTreeWidget::itemClicked, this, [this] { btnAutoCorrect_EditClick(); });
    col->addWidget(lvAutoCorrect, 1);
    return page;
}

void TfrmDLGSeriesProperties::tvSeriesClick()
{
    if (QTreeWidgetItem* node = tvSeries->currentItem())
        nbSeries->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}

// Sets the date that belongs to the new status to today, replacing any earlier one. Choosing
// Planning changes only the planning date. Created, at index 0, falls to the default and leaves
// all dates alone, so the creation date never changes here.
void TfrmDLGSeriesProperties::cboSeries_StatusChange()
{
    const QDate today = platform::clock().today();
    switch (cboSeries_Status->currentIndex()) {
    case 1: deSeries_PlanningDate->setDate(today); break;
    case 2: deSeries_CompletedDate->setDate(today); break;
    case 3: deSeries_PublishedDate->setDate(today); break;
    default: break;
    }
}

void TfrmDLGSeriesProperties::btnChapter_CopyIDClick()
{
    QApplication::clipboard()->setText(txtSeries_ID->text());
    ShowPlainMessage(QStringLiteral("Series ID copied to clipboard!"));
}

void TfrmDLGSeriesProperties::btnProj_WWW1Click()
{
    // A blank address does nothing. The mail link asks for the WebAndMail schemes by name, while
    // the website button leaves that argument at its default.
    if (!txtSeries_EMail->text().trimmed().isEmpty())
        LaunchLink(MailAddress(S(txtSeries_EMail->text())), TLinkSchemes::WebAndMail);
}

void TfrmDLGSeriesProperties::btnProj_WWWClick()
{
    LaunchLink(S(txtSeries_Website->text()));
}

void TfrmDLGSeriesProperties::StaticText19Click() { OpenURL(RatingGuideURL); }

void TfrmDLGSeriesProperties::btnTagClick()
{
    if (!EditTags)
        return;
    // No value means the tags stay as they are, whereas an empty string is a real answer and
    // clears them. The result is shown exactly as returned, because setText does not trigger the
    // change to capitals.
    if (const std::optional<std::string> tags = EditTags(S(txtSeries_Tags->text())))
        txtSeries_Tags->setText(Q(*tags));
}

void TfrmDLGSeriesProperties::btnNotes_NewClick()
{
    if (Ask("Are you sure, this will clear contents?") == TfrmAsk::ResultYes)
        memSeries_Notes->clear();
}

void TfrmDLGSeriesProperties::btnNotes_OpenClick()
{
    // Makes sure the dialog has a folder to start in. mkdir creates only the last level, and its
    // failure when the folder exists already is of no interest here.
    QDir().mkdir(Q(NotesFolder));
    const QString file = platform::chooseOpenFile(this, QStringLiteral("Import TXT into notes..."), Q(NotesFolder),
                                                  QStringLiteral("Plain Text Document (*.txt)"));
    if (file.isEmpty())
        return;
    // No value means the file could not be read, and the notes are kept. An empty file that was
    // read does replace them.
    const std::optional<std::string> text = ReadIncomingText(S(file));
    if (!text) {
        ShowWarning("Quillaro", "Could not read " + S(file));
        return;
    }
    memSeries_Notes->setPlainText(Q(*text));
}

void TfrmDLGSeriesProperties::btnNotes_SaveAsClick()
{
    QDir().mkdir(Q(NotesFolder));
    QString file = platform::chooseSaveFile(this, QStringLiteral("Export TXT from notes..."), Q(NotesFolder),
                                            QStringLiteral("Plain Text Document (*.txt)"));
    if (file.isEmpty())
        return;
    // Adds the extension only when none was typed: "ideas" becomes "ideas.txt", "ideas.md" stays.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    // The editor separates lines with a single line feed; the file gets Windows line ends and
    // UTF-8. Two lines "a" and "b" are written as four bytes: a, carriage return, line feed, b.
    const QByteArray text = memSeries_Notes->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
    // reason is filled in by the write and exists only within this if, where it is shown below the
    // file name.
    if (QString reason; !platform::writeFileWhole(file, text, reason))
        ShowWarning("Quillaro", "Could not write " + S(file) + "\n" + S(reason));
}

// Puts the tags around the selection exactly as it stands, trailing blanks included, by replacing
// it in one insertion. With nothing selected an empty pair is inserted at the caret.
void TfrmDLGSeriesProperties::wrapNotesSelection(const QString& Open, const QString& Close)
{
    QTextCursor c = memSeries_Notes->textCursor();
    c.insertText(Open + c.selectedText() + Close);
    memSeries_Notes->setFocus();
}

// Turns the rows into lines in the order shown, each in the form QuickCorrectLine gives.
TStrings TfrmDLGSeriesProperties::QuickCorrectLines() const
{
    TStrings lines;
    for (int i = 0; i < lvAutoCorrect->topLevelItemCount(); ++i)
        lines.push_back(RowLine(*lvAutoCorrect->topLevelItem(i), QuickCorrectLine));
    return lines;
}

// Creating the row with the tree as parent adds it at once and makes the tree its owner. Because
// the list is sorted, the row can move as its text is set, so callers should use the returned
// pointer and not a position.
QTreeWidgetItem* TfrmDLGSeriesProperties::AddQuickCorrectRow(const std::string& ToCorrect, const std::string& Correction)
{
    auto* row = new TListRow(lvAutoCorrect);
    row->setText(0, Q(ToCorrect));
    row->setText(1, Q(Correction));
    return row;
}

void TfrmDLGSeriesProperties::btnAutoCorrect_AddClick()
{
    const QString from = txtToCorrect->text();
    const QString to = txtCorrection->text();
    // Tested before the blank check, so two empty fields are reported as being the same. The
    // comparison is exact: "the" and "the " count as different.
    if (from == to) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        return;
    }
    // Trimming is used only for this test; the pair is stored as typed, with any blanks at its
    // ends.
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) {
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
        return;
    }
    // An empty string means the pair is accepted; otherwise the string is the message to show.
    if (const std::string refused = proofing::QuickCorrectRefusal(S(from), S(to)); !refused.empty()) {
        ShowPlainMessage(Q(refused));
        return;
    }
    // Looks for the same text to correct, with case taken into account, so "teh" and "Teh" can
    // both be entered.
    for (int i = 0; i < lvAutoCorrect->topLevelItemCount(); ++i)
        if (lvAutoCorrect->topLevelItem(i)->text(0) == from) {
            ShowPlainMessage(QStringLiteral("Entry for correction (") + from + QStringLiteral(") exists!"));
            return;
        }
    AddQuickCorrectRow(S(from), S(to));
    // The fields are emptied only after a successful add; a refused pair stays there to be
    // corrected.
    txtToCorrect->clear();
    txtCorrection->clear();
}

void TfrmDLGSeriesProperties::btnAutoCorrect_UpdateClick()
{
    const QString from = txtToCorrect->text();
    const QString to = txtCorrection->text();
    if (from == to) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        return;
    }
    // Update works on the current row, normally the one whose click filled the two fields. Without
    // one there is nothing to change.
    QTreeWidgetItem* row = lvAutoCorrect->currentItem();
    if (!row)
        return;
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) {
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
        return;
    }
    if (const std::string refused = proofing::QuickCorrectRefusal(S(from), S(to)); !refused.empty()) {
        ShowPlainMessage(Q(refused));
        return;
    }
    // Setting the first column can move the row to another place in the sorted list. The pointer
    // still refers to the same item, so the second call reaches the right row.
    row->setText(0, from);
    row->setText(1, to);
}

// Copies the current row into the two fields. The row itself changes only when Update is pressed.
void TfrmDLGSeriesProperties::btnAutoCorrect_EditClick()
{
    if (QTreeWidgetItem* row = lvAutoCorrect->currentItem()) {
        txtToCorrect->setText(row->text(0));
        txtCorrection->setText(row->text(1));
    }
}

void TfrmDLGSeriesProperties::btnAutoCorrect_DeleteClick()
{
    if (QTreeWidgetItem* row = lvAutoCorrect->currentItem())
        if (Ask("Are you sure?") != TfrmAsk::ResultNo)
            delete row;
}

void TfrmDLGSeriesProperties::btnAutoCorrectClearClick()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultYes)
        lvAutoCorrect->clear();
}

// Adds the pairs of the open project to those already listed. The callback fills lines and returns
// whether there was a project to read; if it is unset or returns false, a warning is shown and the
// list stays as it was.
void TfrmDLGSeriesProperties::btnImportCurrentClick()
{
    TStrings lines;
    if (!ReadProjectQuickCorrect || !ReadProjectQuickCorrect(lines)) {
        ShowWarning("Quillaro", "There is not current project to import from!");
        return;
    }
    for (const std::string& line : lines) {
        std::string from;
        std::string to;
        // Lines that do not hold two fields are skipped without a message, so one bad line does
        // not stop the import.
        if (SplitQuickCorrectLine(line, from, to))
            AddQuickCorrectRow(from, to);
    }
}

// Returns the categories offered plus any new ones typed into the two boxes. With "Drama" listed,
// typing "Heist" in both boxes adds it once, because the second test finds the first addition. The
// test respects case, so "drama" would be added next to "Drama".
TStrings TfrmDLGSeriesProperties::CategoryList() const
{
    QStringList entries;
    for (int i = 0; i < cboSeries_Category->count(); ++i)
        entries << cboSeries_Category->itemText(i);
    // One list serves both drop-downs, so a typed sub-category joins it too.
    for (const QString& typed : {cboSeries_Category->currentText(), cboSeries_SubCategory->currentText()})
        if (!typed.trimmed().isEmpty() && !entries.contains(typed))
            entries << typed;
    TStrings list;
    for (const QString& e : entries)
        list.push_back(S(e));
    // Typed entries were appended at the end; sorting puts them in their place among the others.
    wordlists::SortCaseInsensitive(list);
    return list;
}
