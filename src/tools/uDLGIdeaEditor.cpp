/*
 * Builds a dialog that edits one stored idea on five pages picked from a list at its left. The
 * constructor makes the widgets, connects them and fills the drop-downs from the settings; a
 * caller then runs LoadIdea to fill the fields and StoredIdea to read them back. Status, the
 * completion tick and the dates drive one another through two handlers, which stay quiet while an
 * idea loads. Dates also pass through a map of their loaded texts, so an untouched one goes back
 * as it came. Closing by either button writes the category and series lists.
 */
#include "tools/uDLGIdeaEditor.h"
#include "core/SettingsEdit.h"

#include "core/WordLists.h"
#include "core/CaseBlindLists.h"
#include "core/IncomingText.h"
#include "core/LinkRoutines.h"
#include "core/Categories.h"

#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/DateBox.h"
#include "core/uBigIni.h"
#include "elements/uDLGTagEdit.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "tools/IdeasDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Stands for "no date" in both directions: loadDate shows it as an empty field, and dateText turns
// an empty field back into it.
const QDate kZeroDate(1899, 12, 30);
// The Topic button's web search; the topic follows the query key.
const char kTopicSearch[] = "https://duckduckgo.com/?q=";

// Text made of spaces alone counts as blank too, so a title of three spaces does not enable OK.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// The underline marks the required field; Title is the one that asks for it.
QLabel* fieldLabel(const QString& text, QWidget* parent, bool underline = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(underline);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Hands the page back and its empty form through `form`. The layout holds title, form and stretch
// in that order, and memoPage relies on both that order and the layout being a QVBoxLayout.
QWidget* pageWithHeader(const QString& header, QWidget* parent, QFormLayout*& form)
{
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    auto* title = new QLabel(header, page);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: navy;"));
    v->addWidget(title);
    form = new QFormLayout();
    v->addLayout(form);
    v->addStretch(1);
    return page;
}

// The zero date stands for "no date" in a stored idea; its field shows blank.
TDateBox* dateField(const char* name, QWidget* parent)
{
    auto* d = new TDateBox(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->allowEmpty();
    d->setEmpty();
    return d;
}

// NoInsert keeps Enter from adding the typed text to the list, so the list holds just what was
// loaded into it. FormClose picks the typed text up separately.
QComboBox* editableCombo(const char* name, const QString& hint, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(hint);
    return c;
}

QLineEdit* lineEdit(const char* name, const QString& hint, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    return e;
}

QToolButton* toolButton(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The field takes all the spare width through its stretch of 1, and the buttons keep their own
// size at its right in the order given.
QWidget* withButtons(QWidget* field, std::initializer_list<QToolButton*> buttons, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(field, 1);
    for (QToolButton* b : buttons)
        h->addWidget(b);
    return box;
}

// Reads the drop-down entries alone; text typed into the edit part is not among them.
QStringList items(const QComboBox* c)
{
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
        list << c->itemText(i);
    return list;
}

// Order and duplicates are kept, here and in toQStrings, so memo lines survive the trip in both
// directions.
TStrings toStrings(const QStringList& list)
{
    TStrings out;
    for (const QString& s : list)
        out.push_back(S(s));
    return out;
}

QStringList toQStrings(const TStrings& list)
{
    QStringList out;
    for (const std::string& s : list)
        out << Q(s);
    return out;
}

} // namespace

// ---- TColorButton

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TColorButton::chooseColor);
    setColor(clBlack);
}

void TColorButton::setColor(TColor c)
{
    // The colour is kept as given and not as the resolved RGB value, because StoredIdea writes it
    // by ColorToString. Only the swatch and the tool tip use the resolved one.
    color_ = c;
    // A swatch of the colour; the stored name ("clWindow") means nothing to an author.
    const QColor q = ToQColor(c);
    setText(QString());
    setToolTip(q.name());
    setMinimumWidth(80);
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(q.name()));
}

void TColorButton::chooseColor()
{
    // The picker opens on the present colour. An empty answer means nothing was chosen, and the
    // old colour stays.
    const QString chosen = platform::chooseColor(this, QStringLiteral("Color"), ToQColor(color_).name());
    if (!chosen.isEmpty())
        setColor(FromQColor(QColor(chosen)));
}

// ---- the editor

const QStringList& BuiltInCategories() { return DefaultProjectCategories(); }

// Defined here and not in the header, because the header only declares TSettingsEdit and
// unique_ptr needs the complete type to delete it.
TfrmDLGIdeaEditor::~TfrmDLGIdeaEditor() = default;

TfrmDLGIdeaEditor::TfrmDLGIdeaEditor(QWidget* owner, TBigIniFile& settings)
    : QDialog(owner), settings_(settings), histories_(std::make_unique<TSettingsEdit>(settings))
{
    setObjectName(QStringLiteral("frmDLGIdeaEditor"));
    setWindowTitle(QStringLiteral("Quillaro :: Idea Manager :: Idea Editor"));
    setFixedSize(605, 372);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    // The link, topic and file buttons all go through this member, which they read at the click,
    // so a replacement set after construction takes effect.
    OpenUrl = [](const QUrl& url) { return platform::openUrl(url); };

    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    outer->addLayout(body, 1);
    tvSelector = new QTreeWidget(this);
    tvSelector->setObjectName(QStringLiteral("tvSelector"));
    tvSelector->setHeaderHidden(true);
    tvSelector->setRootIsDecorated(false);
    tvSelector->setFixedWidth(152);
    tvSelector->setIconSize(QSize(32, 32));
    nbSelector = new QStackedWidget(this);
    nbSelector->setObjectName(QStringLiteral("nbSelector"));
    body->addWidget(tvSelector);
    body->addWidget(nbSelector, 1);

    // General
    QFormLayout* form = nullptr;
    QWidget* general = pageWithHeader(QStringLiteral("General Properties"), nbSelector, form);
    general->setObjectName(QStringLiteral("pgGeneralProperties"));
    chkComplete = new QCheckBox(QStringLiteral("Idea is Completed ? "), general);
    chkComplete->setObjectName(QStringLiteral("chkComplete"));
    form->addRow(fieldLabel(QStringLiteral("Complete : "), general), chkComplete);
    txtTitle = lineEdit("txtTitle", QStringLiteral("Enter a title for idea, (Required Field!)"), general);
    form->addRow(fieldLabel(QStringLiteral("Title : "), general, true), txtTitle);
    deCreated = dateField("deCreated", general);
    deCreated->setEnabled(false);
    // A new idea starts with today's date. The field is disabled, so the user cannot change it;
    // LoadIdea replaces it with the stored date, or with today again when none is stored.
    deCreated->setDate(platform::clock().today());
    form->addRow(fieldLabel(QStringLiteral("Created : "), general), deCreated);
    cboStatus = new QComboBox(general);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    // cboStatusChange and chkCompleteClick compare or set these exact texts, so a renamed entry
    // must be changed there as well.
    cboStatus->addItems({QStringLiteral("Idea"), QStringLiteral("Working"), QStringLiteral("Complete")});
    form->addRow(fieldLabel(QStringLiteral("Status : "), general), cboStatus);
    txtSummary = lineEdit("txtSummary", QStringLiteral("Enter a summary for idea..."), general);
    form->addRow(fieldLabel(QStringLiteral("Summary : "), general), txtSummary);
    cboCategory = editableCombo("cboCategory", QStringLiteral("Enter a category, use drop down for previous"), general);
    cboCategory->addItems(BuiltInCategories());
    // Adding items to an empty combo box selects the first one. Clearing the text makes the field
    // start blank instead of with the first category.
    cboCategory->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Category : "), general), cboCategory);
    cboSubCategory = editableCombo("cboSubCategory", QStringLiteral("Enter a sub-category, drop down for previous"), general);
    cboSubCategory->addItems(BuiltInCategories());
    cboSubCategory->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Sub-Category : "), general), cboSubCategory);
    cboSeries = editableCombo("cboSeries", QStringLiteral("Enter Series, or select from drop down"), general);
    form->addRow(fieldLabel(QStringLiteral("Related Series : "), general), cboSeries);
    seSeriesIndex = new QSpinBox(general);
    seSeriesIndex->setObjectName(QStringLiteral("seSeriesIndex"));
    seSeriesIndex->setRange(-999999, 999999);
    form->addRow(fieldLabel(QStringLiteral("Series Index : "), general), seSeriesIndex);
    txtRelatedFandom = lineEdit("txtRelatedFandom", QStringLiteral("If there is a primary fandom/classification put here"), general);
    form->addRow(fieldLabel(QStringLiteral("Primary Fandom : "), general), txtRelatedFandom);
    txtTags = lineEdit("txtTags", QStringLiteral("Comma seperated tags, or use button"), general);
    // textEdited fires for typing and not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the saved position: typing "a" between X and Y
    // leaves the cursor at 2, behind the new A, and not at 3.
    connect(txtTags, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = txtTags->cursorPosition();
        txtTags->setText(t.toUpper());
        txtTags->setCursorPosition(at);
    });
    btnTags = toolButton("btnTags", QStringLiteral("..."), QStringLiteral("Click for builder"), general);
    connect(btnTags, &QToolButton::clicked, this, &TfrmDLGIdeaEditor::txtTagsButtonClick);
    form->addRow(fieldLabel(QStringLiteral("Tags : "), general), withButtons(txtTags, {btnTags}, general));

    // memoPage sets memNotes through its reference parameter, so the member is valid from here on;
    // the same goes for memPlot below.
    QWidget* notes = memoPage(memNotes, "memNotes", "Okay to clear notes?");
    notes->setObjectName(QStringLiteral("pgNotes"));
    QWidget* plot = memoPage(memPlot, "memPlot", "Okay to clear Plot?");
    plot->setObjectName(QStringLiteral("pgPlot"));

    // Other properties
    QWidget* other = pageWithHeader(QStringLiteral("Other Properties"), nbSelector, form);
    other->setObjectName(QStringLiteral("pgOtherProperties"));
    deWorking = dateField("deWorking", other);
    deWorking->setToolTip(QStringLiteral("Use button for selector"));
    form->addRow(fieldLabel(QStringLiteral("Working : "), other), deWorking);
    deCompleted = dateField("deCompleted", other);
    deCompleted->setToolTip(QStringLiteral("Use button for selector"));
    form->addRow(fieldLabel(QStringLiteral("Completed : "), other), deCompleted);
    cboAuthor = editableCombo("cboAuthor", QStringLiteral("Who authored the idea..."), other);
    form->addRow(fieldLabel(QStringLiteral("Who Wrote It : "), other), cboAuthor);
    txtRelatedURL = lineEdit("txtRelatedURL", QStringLiteral("Enter related URL, if exists"), other);
    txtRelatedURL->setText(QStringLiteral("http://"));
    btnLaunchRelevant = toolButton("btnLaunchRelevant", QStringLiteral("Go"), QStringLiteral("Open related URL"), other);
    connect(btnLaunchRelevant, &QToolButton::clicked, this, &TfrmDLGIdeaEditor::btnLaunchRelevantClick);
    form->addRow(fieldLabel(QStringLiteral("Related URL : "), other), withButtons(txtRelatedURL, {btnLaunchRelevant}, other));
    txtTopic = lineEdit("txtTopic", QStringLiteral("Enter a related Topic"), other);
    btnSearchTopic = toolButton("btnSearchTopic", QStringLiteral("Search"), QStringLiteral("Search the web for the topic"), other);
    connect(btnSearchTopic, &QToolButton::clicked, this, &TfrmDLGIdeaEditor::btnSearchTopicClick);
    form->addRow(fieldLabel(QStringLiteral("Topic : "), other), withButtons(txtTopic, {btnSearchTopic}, other));
    feAssociatedFile = lineEdit("feAssociatedFile", QStringLiteral("Associated \".quil\" document..."), other);
    btnAssociatedFile = toolButton("btnAssociatedFile", QStringLiteral("..."), QStringLiteral("Select Associated .quil file"), other);
    connect(btnAssociatedFile, &QToolButton::clicked, this, [this] {
        const QString f = platform::chooseOpenFile(this, QStringLiteral("Select Associated .quil file"),
                                                   feAssociatedFile->text(), QStringLiteral("Quillaro File (*.quil)"));
        // A cancelled chooser gives an empty name, and the field then keeps its file.
        if (!f.isEmpty())
            feAssociatedFile->setText(f);
    });
    btnLaunchAssociatedFile = toolButton("btnLaunchAssociatedFile", QStringLiteral("Open"), QStringLiteral("Launch Associated File"), other);
    connect(btnLaunchAssociatedFile, &QToolButton::clicked, this, &TfrmDLGIdeaEditor::btnLaunchAssociatedFileClick);
    form->addRow(fieldLabel(QStringLiteral("Associated File : "), other),
                 withButtons(feAssociatedFile, {btnAssociatedFile, btnLaunchAssociatedFile}, other));

    QWidget* view = pageWithHeader(QStringLiteral("View Options"), nbSelector, form);
    view->setObjectName(QStringLiteral("Page1"));
    cbFore = new TColorButton(view);
    cbFore->setObjectName(QStringLiteral("cbFore"));
    cbFore->setColor(clBlack);
    form->addRow(fieldLabel(QStringLiteral("Foreground Color : "), view), cbFore);
    cbBack = new TColorButton(view);
    cbBack->setObjectName(QStringLiteral("cbBack"));
    cbBack->setColor(clWindow);
    form->addRow(fieldLabel(QStringLiteral("Background Color : "), view), cbBack);

    // Pages and selector rows must be added in the same order, because tvSelectorClick uses the
    // row number as the page number. "Plot" is row 2 and page 2.
    for (QWidget* page : {general, notes, plot, other, view})
        nbSelector->addWidget(page);
    for (const char* node : {"General", "Notes", "Plot", "Other Properties", "View Options"})
        new TListRow(tvSelector, {QLatin1String(node)});
    connect(tvSelector, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGIdeaEditor::tvSelectorClick);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(ButtonPanel1);

    // Connected after the status entries were added, since adding them already changes the current
    // index from -1 to 0 and would run the handler on a half-built dialog.
    connect(cboStatus, &QComboBox::currentIndexChanged, this, &TfrmDLGIdeaEditor::cboStatusChange);
    connect(chkComplete, &QCheckBox::toggled, this, &TfrmDLGIdeaEditor::chkCompleteClick);

    // The title is polled four times a second, so OK follows it however the text was changed, by
    // typing or from code.
    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGIdeaEditor::tmrUpdateTimer);
    tmrUpdate->start();

    // Runs last, as it uses the finished widgets. The direct call after it sets the OK button at
    // once, without waiting for the first 250 ms tick.
    FormCreate();
    tmrUpdateTimer();
}

// Builds the Notes or the Plot page: the memo's name decides the header and toolbar name, and any
// name other than "memNotes" gives Plot. The new memo is returned through `memo`, the page as the
// result.
QWidget* TfrmDLGIdeaEditor::memoPage(QPlainTextEdit*& memo, const char* memoName, const std::string& clearQuestion)
{
    const bool isNotes = std::string(memoName) == "memNotes";
    // pageWithHeader always makes a form; on these pages it stays empty.
    QFormLayout* unused = nullptr;
    QWidget* page = pageWithHeader(isNotes ? QStringLiteral("Notes") : QStringLiteral("Plot"), nbSelector, unused);
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    auto* bar = new QToolBar(page);
    bar->setObjectName(QLatin1String(isNotes ? "tbNotes" : "tbPlot"));
    memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(memoName));
    // The toolbar actions outlive this call, so they capture a copy of the pointer and not the
    // reference parameter.
    QPlainTextEdit* m = memo;
    const QString filter = QStringLiteral("Plain Text Files (*.txt *.lst)");
    bar->addAction(QStringLiteral("Clear"), this, [m, clearQuestion] {
        if (Ask(clearQuestion) == TfrmAsk::ResultYes)
            m->clear();
    });
    bar->addAction(QStringLiteral("Import"), this, [this, m, filter] {
        const QString f = platform::chooseOpenFile(this, QStringLiteral("Import Existing File..."), QString(), filter);
        if (f.isEmpty())
            return;
        // The file is read before the memo is touched, so a file that cannot be read leaves the
        // present text alone. A successful import replaces the whole text.
        const std::optional<std::string> text = ReadIncomingText(S(f));
        if (!text) {
            ShowWarning("Quillaro", "Cannot open file \"" + S(f) + "\".");
            return;
        }
        m->setPlainText(Q(*text));
    });
    bar->addAction(QStringLiteral("Export"), this, [this, m, filter] {
        QString f = platform::chooseSaveFile(this, QStringLiteral("Export to Text File"), QString(), filter);
        if (f.isEmpty())
            return;
        // A name without an extension gets one: "draft" becomes "draft.txt", while "draft.lst"
        // stays as typed.
        if (QFileInfo(f).suffix().isEmpty())
            f += QStringLiteral(".txt");
        // Writes UTF-8 with one newline added at the end, so an empty memo gives a file holding a
        // single newline.
        if (QString reason; !platform::writeFileWhole(f, m->toPlainText().toUtf8() + '\n', reason))
            ShowWarning("Quillaro", "Cannot create file \"" + S(f) + "\".\n" + S(reason));
    });
    bar->addAction(QStringLiteral("Cut"), m, &QPlainTextEdit::cut);
    bar->addAction(QStringLiteral("Copy"), m, &QPlainTextEdit::copy);
    bar->addAction(QStringLiteral("Paste"), m, &QPlainTextEdit::paste);
    // Toolbar and memo take the place of the stretch below the header.
    v->insertWidget(1, bar);
    v->insertWidget(2, memo, 1);
    // After the two inserts the layout holds title, toolbar, memo, form and stretch, so the last
    // of the five, index 4, is the stretch. Left in, it would share the free height with the memo.
    // takeAt hands the item over to the caller, which must delete it.
    delete v->takeAt(v->count() - 1);
    return page;
}

// Loads the two saved histories into the drop-downs and opens the first page with the cursor in
// the title.
void TfrmDLGIdeaEditor::FormCreate()
{
    TSettingsEdit& ini = *histories_;
    TStrings categories;
    ini.ReadNumberedList("PropertiesCategories", categories);
    // With no saved categories the built-in names added by the constructor stay. A saved list
    // replaces them in both boxes, which keeps the two lists equal; FormClose counts on that.
    if (!categories.empty()) {
        for (QComboBox* c : {cboCategory, cboSubCategory}) {
            c->clear();
            c->addItems(toQStrings(categories));
            c->setCurrentText(QString());
        }
    }
    TStrings series;
    ini.ReadNumberedList("SeriesMRU", series);
    cboSeries->clear();
    cboSeries->addItems(toQStrings(series));
    cboSeries->setCurrentText(QString());
    // Selecting the row also reaches tvSelectorClick by its signal; the page is set directly as
    // well, so the two agree in any case.
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    nbSelector->setCurrentIndex(0);
    // Pending events run here, possibly the update timer's too, so each widget a handler uses must
    // exist before this function is called.
    QCoreApplication::processEvents();
    txtTitle->setFocus();
}

// Merges what was typed into the saved lists. done() calls it for every result, so names typed
// before a Cancel are kept as well.
void TfrmDLGIdeaEditor::FormClose()
{
    TSettingsEdit& ini = *histories_;
    // Both category boxes were filled with the same list, so the entries of one stand for both.
    QStringList categories = items(cboCategory);
    for (const QString& typed : {cboCategory->currentText(), cboSubCategory->currentText()}) {
        // The check sees names added a moment before. With "Drama" in the list, typing "drama" and
        // "Noir" adds just "Noir", and typing "Noir" in both boxes adds it once.
        if (!blank(typed) && !HoldsIgnoringCase(categories, typed))
            categories << typed;
    }
    TStrings sortedCategories = toStrings(categories);
    wordlists::SortCaseInsensitive(sortedCategories);
    ini.WriteNumberedList("PropertiesCategories", sortedCategories);

    QStringList series;
    TIgnoringCaseSet held;
    for (const QString& s : items(cboSeries)) {
        // Also drops repeats that differ only in case from the saved list itself: "Saga" and
        // "saga" leave "Saga", the first spelling met.
        if (held.Add(s))
            series << s;
    }
    const QString typed = cboSeries->currentText();
    // The blank test comes first, so an empty field never reaches the set or the list.
    if (!blank(typed) && held.Add(typed))
        series << typed;
    TStrings sortedSeries = toStrings(series);
    wordlists::SortCaseInsensitive(sortedSeries);
    ini.WriteNumberedList("SeriesMRU", sortedSeries);
    // A write that could not be made is said where every write of the settings is.
    ini.Write();
}

// OK and Cancel both end here through accept and reject. The lists are stored before the base
// class hides the dialog and emits its finished signals, so a listener to those runs after the
// store.
void TfrmDLGIdeaEditor::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Fills one date field and remembers the text it came from. On a text that cannot be read it sets
// `error` and returns false with the field's display unchanged.
bool TfrmDLGIdeaEditor::loadDate(TDateBox* field, const std::string& text, const QDate& fallback, std::string& error,
                                 std::vector<std::string>& notShown)
{
    // Forgets the text of an earlier load. Without this, an empty date would inherit the old
    // record, and the emplace below, which does not overwrite, would keep the old text.
    storedDates_.erase(field);
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        // No record is made for an empty text, so dateText later formats whatever the field then
        // shows.
        if (fallback.isValid())
            field->setDate(fallback);
        else
            field->setEmpty();
        return true;
    }
    QDate d;
    if (!platform::shortDateFormat().fromStoredText(text, d)) {
        error = "'" + text + "' is not a valid date";
        return false;
    }
    // The zero date empties the field but is still recorded below, as is a date the field cannot
    // show, so the stored text stays available to dateText.
    if (d == kZeroDate)
        field->setEmpty();
    else if (!field->showDate(d))
        notShown.push_back(text);
    storedDates_.emplace(field, platform::TStoredDate(text, d));
    return true;
}

// Turns an empty field into the zero date, then lets the record of the loaded text, if there is
// one, answer for that date. A field without a record gets the current short date format.
std::string TfrmDLGIdeaEditor::dateText(const TDateBox* field) const
{
    const QDate date = field->isEmpty() ? kZeroDate : field->value();
    const auto stored = storedDates_.find(field);
    return stored != storedDates_.end() ? stored->second.textFor(date) : platform::shortDateFormat().toText(date);
}

// Copies a stored idea into the fields. A new field of TIdea that should be edited needs a line
// here and one in StoredIdea.
bool TfrmDLGIdeaEditor::LoadIdea(const TIdea& idea, const std::string& defaultAuthor, std::string& error)
{
    // Filling is no choice of the user's: the status and completed handlers stay quiet.
    const QSignalBlocker b1(chkComplete);
    const QSignalBlocker b2(cboStatus);
    chkComplete->setChecked(idea.IdeaComplete);
    cboStatus->setCurrentText(Q(idea.Status));
    std::vector<std::string> notShown;
    // The dates are read in turn and the first unreadable one ends the load, so the text fields
    // below are still untouched if either of these two fails.
    if (!loadDate(deWorking, idea.DateLive, QDate(), error, notShown) ||
        !loadDate(deCreated, idea.Created, platform::clock().today(), error, notShown))
        return false;
    txtTitle->setText(Q(idea.Title));
    txtSummary->setText(Q(idea.Summary));
    cboCategory->setCurrentText(Q(idea.Category));
    cboSubCategory->setCurrentText(Q(idea.SubCategory));
    txtTags->setText(Q(idea.Tags));
    // Lines are joined by newlines here and split at them in StoredIdea.
    memNotes->setPlainText(toQStrings(idea.Notes).join(QLatin1Char('\n')));
    memPlot->setPlainText(toQStrings(idea.Plot).join(QLatin1Char('\n')));
    if (!loadDate(deCompleted, idea.Completed, QDate(), error, notShown))
        return false;
    cboAuthor->setCurrentText(blank(Q(idea.Author)) ? Q(defaultAuthor) : Q(idea.Author));
    txtRelatedURL->setText(Q(idea.RelatedURL));
    txtTopic->setText(Q(idea.Topic));
    cboSeries->setCurrentText(Q(idea.Series));
    feAssociatedFile->setText(Q(idea.AssociatedFile));
    TColor c = clBlack;
    // A colour text that cannot be read falls back to the default, whatever the call left in `c`.
    cbFore->setColor(StringToColor(idea.ForeColor, c) ? c : clBlack);
    c = clWindow;
    cbBack->setColor(StringToColor(idea.BackColor, c) ? c : clWindow);
    seSeriesIndex->setValue(idea.SeriesIndex);
    txtRelatedFandom->setText(Q(idea.RelatedFandom));
    // Dates that could not be shown are gathered during the load and reported in one message at
    // the end; they do not make the load fail.
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The dates of the idea \"" + idea.Title + "\"", notShown));
    return true;
}

// Builds the idea from the fields alone. Nothing of the loaded idea is carried over except the
// date texts that dateText may return.
TIdea TfrmDLGIdeaEditor::StoredIdea() const
{
    // Splitting an empty text would give one empty line, so an empty memo is turned into an empty
    // list first. "a", a blank line and "b" give three entries.
    auto lines = [](const QPlainTextEdit* m) {
        return m->toPlainText().isEmpty() ? TStrings() : toStrings(m->toPlainText().split(QLatin1Char('\n')));
    };
    TIdea i;
    i.IdeaComplete = chkComplete->isChecked();
    i.Status = S(cboStatus->currentText());
    i.DateLive = dateText(deWorking);
    i.Created = dateText(deCreated);
    i.Title = S(txtTitle->text());
    i.Summary = S(txtSummary->text());
    i.Category = S(cboCategory->currentText());
    i.SubCategory = S(cboSubCategory->currentText());
    i.Tags = S(txtTags->text());
    i.RelatedURL = S(txtRelatedURL->text());
    i.Topic = S(txtTopic->text());
    i.Series = S(cboSeries->currentText());
    i.AssociatedFile = S(feAssociatedFile->text());
    i.ForeColor = ColorToString(cbFore->color());
    i.BackColor = ColorToString(cbBack->color());
    i.SeriesIndex = seSeriesIndex->value();
    i.RelatedFandom = S(txtRelatedFandom->text());
    i.Notes = lines(memNotes);
    i.Plot = lines(memPlot);
    i.Completed = dateText(deCompleted);
    i.Author = S(cboAuthor->currentText());
    return i;
}

// Brings the tick and the dates into line with a newly chosen status. Choosing "Idea" clears the
// tick but leaves the dates as they are.
void TfrmDLGIdeaEditor::cboStatusChange()
{
    const QString status = cboStatus->currentText();
    const QDate today = platform::clock().today();
    if (status == QLatin1String("Working")) {
        chkComplete->setChecked(false);
        deWorking->setDate(today);
    } else if (status == QLatin1String("Complete")) {
        // If this changes the tick, chkCompleteClick runs at once and sets the date too. A loaded
        // idea can be ticked under another status; then no signal comes, and the next line alone
        // sets the date.
        chkComplete->setChecked(true);
        deCompleted->setDate(today);
    } else if (status == QLatin1String("Idea")) {
        chkComplete->setChecked(false);
    }
}

// Ticking the box dates the completion and moves the status to "Complete". Unticking returns at
// once, which also makes the setChecked(false) calls in cboStatusChange end here.
void TfrmDLGIdeaEditor::chkCompleteClick()
{
    if (!chkComplete->isChecked())
        return;
    deCompleted->setDate(platform::clock().today());
    // Keeps cboStatusChange from running in answer, as the tick and the date are already set.
    const QSignalBlocker quiet(cboStatus);
    cboStatus->setCurrentText(QStringLiteral("Complete"));
}

void TfrmDLGIdeaEditor::tvSelectorClick()
{
    // There may be no current row; the page then stays as it is.
    if (QTreeWidgetItem* node = tvSelector->currentItem())
        nbSelector->setCurrentIndex(tvSelector->indexOfTopLevelItem(node));
}

void TfrmDLGIdeaEditor::tmrUpdateTimer()
{
    ButtonPanel1->button(QDialogButtonBox::Ok)->setEnabled(!blank(txtTitle->text()));
}

// setText from code does not emit textEdited, so the handler that capitalises typing does not run
// and the capitals are applied here.
void TfrmDLGIdeaEditor::txtTagsButtonClick()
{
    // The field holds capitals, whatever the editor's rows hold.
    txtTags->setText(Q(EditTagList(S(txtTags->text()), settings_)).toUpper());
}

void TfrmDLGIdeaEditor::btnLaunchRelevantClick()
{
    LaunchLink(S(txtRelatedURL->text()), TLinkSchemes::Web,
               [this](const std::string& address) { return OpenUrl(QUrl(Q(address))); });
}

// The topic is encoded because a raw "&", as in "cats & dogs", would end the query value and start
// another parameter.
QString TfrmDLGIdeaEditor::TopicSearchAddress(const std::string& topic)
{
    return QLatin1String(kTopicSearch) + Q(URLEncode(topic, true));
}

void TfrmDLGIdeaEditor::btnSearchTopicClick()
{
    // A blank topic opens nothing.
    if (blank(txtTopic->text()))
        return;
    OpenUrl(QUrl(TopicSearchAddress(S(txtTopic->text()))));
}

void TfrmDLGIdeaEditor::btnLaunchAssociatedFileClick()
{
    const QString f = feAssociatedFile->text();
    // A blank name, a missing file or a folder is passed over without a message. The path is
    // turned into a file URL, since OpenUrl takes URLs.
    if (!blank(f) && QFileInfo(f).isFile())
        OpenUrl(QUrl::fromLocalFile(f));
}
