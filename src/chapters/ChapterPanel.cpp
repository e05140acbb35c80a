/*
 * Builds the property page of a chapter and carries a chapter record to and from its widgets. The
 * constructor builds the widgets and then connects their handlers; after that ShowRecord fills the
 * page from a record and ReadRecord writes the page back into one. Story dates and times also pass
 * through stored values that ShowRecord sets beside their boxes and ReadRecord asks for the text
 * to write, so a record has to be shown before it is read back. ShowNoChapter blanks the page by
 * showing an empty record. What belongs to the surrounding window or work is reached through
 * links_.
 */
#include "chapters/ChapterPanel.h"

#include "chapters/ChapterEditor.h"
#include "chapters/ChapterRecord.h"
#include "chapters/WrappingCheckBox.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "window/DateBox.h"
#include "window/WriterLabel.h"
#include "window/WriterText.h"
#include "window/uNotify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget in its own type, so that creating, naming and assigning it fit in one
// expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The hint is read as Latin-1, unlike the captions elsewhere, which are read as UTF-8; keep it to
// plain ASCII.
QLineEdit* lineEdit(const char* name, const char* hint = nullptr, bool readOnly = false)
{
    auto* e = named(new QLineEdit, name);
    if (hint)
        e->setPlaceholderText(QLatin1String(hint));
    e->setReadOnly(readOnly);
    return e;
}

// The order of the items is data. Status, act and importance travel to and from the record as the
// row number, so a new entry in the middle would change the meaning of the numbers that records
// already hold: "Draft" is status 1 only because it stands second.
QComboBox* dropDown(const char* name, const QStringList& items)
{
    auto* c = named(new QComboBox, name);
    c->addItems(items);
    return c;
}

// The long captions wrap where the pane is narrow (a small screen, the context pane beside it).
QCheckBox* checkBox(const char* name, const char* caption)
{
    return named(new TWrappingCheckBox(QString::fromUtf8(caption)), name);
}

// The row number of an entry is its index in the record's ExportWhen or ExportOptions, so the
// order here must match those arrays.
QListWidget* checkList(const char* name, const QStringList& items)
{
    auto* l = named(new QListWidget, name);
    for (const QString& text : items) {
        // Naming the list as parent both appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(text, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the state is set even
        // though it is the unchecked one.
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

// Hands the new page's form back through the reference. build passes the same variable each time,
// so the rows added after a call land on the page that call made.
QWidget* formPage(QTabWidget* tabs, const char* caption, QFormLayout*& form)
{
    auto* page = new QWidget;
    form = new QFormLayout(page);
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

// Returns the page as well as the memo, so that build can put more below the memo, as it does on
// the Plan page.
QWidget* memoPage(QTabWidget* tabs, const char* caption, QPlainTextEdit*& memo, const char* name)
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    memo = named(new QPlainTextEdit(page), name);
    col->addWidget(memo);
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

// The small round markers beside the title; drawn here so no picture files are needed.
QPixmap markerDot(const QColor& colour)
{
    QPixmap pm(16, 16);
    // A new pixmap starts with undefined content, so it is cleared before the dot is painted; the
    // corners then let the background through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawEllipse(2, 2, 12, 12);
    return pm;
}

// A row the list does not have gives a null item and is passed over, so the record's array may be
// longer than the list.
void setChecked(QListWidget* list, int row, bool on)
{
    if (QListWidgetItem* item = list->item(row))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A row the list does not have counts as unchecked.
bool isChecked(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    return item && item->checkState() == Qt::Checked;
}

// An empty memo gives no lines at all, where split alone would give one empty line. Empty lines
// within the text and after a last line break are kept: "a", a break, another break and "b" give
// three lines.
std::vector<std::string> memoLines(const QPlainTextEdit* memo)
{
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines.push_back(S(l));
    return lines;
}

// The counterpart of memoLines. Lines come back as they were, except that a list of one empty line
// joins to an empty text and is read back as no lines.
void setMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& l : lines)
        list << Q(l);
    memo->setPlainText(list.join(QLatin1Char('\n')));
}

} // namespace

// The base class is set up before links_, so links.Owner is read before links is moved from. The
// owner becomes the QObject parent and deletes the panel with itself. Building comes before
// connecting because the handlers need existing widgets, and because values set while building
// then reach no handler.
TChapterPanel::TChapterPanel(TChapterPanelLinks links) : QObject(links.Owner), links_(std::move(links))
{
    setObjectName(QStringLiteral("ChapterPanel"));
    build();
    connectHandlers();
}

// The links are followed without a null check, so whoever makes the panel must fill them in and
// keep their targets alive as long as the panel. The method is const but hands out a work that can
// be changed, because only the pointer is const here.
TOpenWork& TChapterPanel::work() const { return *links_.Work; }

ChaptersFront& TChapterPanel::chapters() const { return *links_.Chapters; }

ElementsFront& TChapterPanel::elements() const { return *links_.Elements; }

TChapterEditor* TChapterPanel::chapterEditor() const { return links_.Editor; }

QTreeWidget* TChapterPanel::chapterList() const { return links_.ChapterList; }

QTreeWidget* TChapterPanel::characterList() const { return links_.CharacterList; }

QTreeWidget* TChapterPanel::planList() const { return links_.PlanList; }

TWriterLabel* TChapterPanel::chapterTitle() const { return links_.ChapterTitle; }

TWriterLabel* TChapterPanel::navigationTitle() const { return links_.NavigationTitle; }

QLabel* TChapterPanel::postedMark() const { return links_.PostedMark; }

QLabel* TChapterPanel::withEditorMark() const { return links_.WithEditorMark; }

QLabel* TChapterPanel::excludedMark() const { return links_.ExcludedMark; }

void TChapterPanel::refreshControlStates() const { links_.RefreshControlStates(); }

void TChapterPanel::showThreeActHelp() const { links_.ShowThreeActHelp(); }

void TChapterPanel::openThreeActLink() const { links_.OpenThreeActLink(); }

// Most widgets are made without a parent and get one when their layout is installed on a page. A
// widget left out of every layout would need its parent named, as lbChars does.
void TChapterPanel::build()
{
    auto* body = named(new QWidget, "pnlChapter_Properties");
    auto* col = new QVBoxLayout(body);

    auto* top = new QFormLayout;
    txtChapter_Title = lineEdit("txtChapter_Title", "Enter Chapter Title here...");
    top->addRow(QStringLiteral("Title : "), txtChapter_Title);
    txtChapter_Summary = lineEdit("txtChapter_Summary", "Enter chapter summary here...");
    top->addRow(QStringLiteral("Summary : "), txtChapter_Summary);
    txtChapter_Tags = lineEdit("txtChapter_Tags");
    btnTag = named(new QPushButton(QStringLiteral("...")), "btnTag");
    btnTag->setToolTip(QStringLiteral("Click to use Tag editor"));
    // The width comes from the button's own height, which keeps it nearly square in any font.
    btnTag->setFixedWidth(btnTag->sizeHint().height() + 8);
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(txtChapter_Tags, 1);
    tagRow->addWidget(btnTag);
    top->addRow(QStringLiteral("Tags : "), tagRow);
    auto* idRow = new QHBoxLayout;
    txtChapter_ID = lineEdit("txtChapter_ID", nullptr, true);
    btnChapter_CopyID = named(new QPushButton(QStringLiteral("Copy")), "btnChapter_CopyID");
    idRow->addWidget(txtChapter_ID, 1);
    idRow->addWidget(btnChapter_CopyID);
    top->addRow(QStringLiteral("ID : "), idRow);
    txtChapter_Theme = named(new QComboBox, "txtChapter_Theme");
    // An editable box takes any text, so a theme that is not in the drop-down list can still be
    // shown and read back.
    txtChapter_Theme->setEditable(true);
    top->addRow(QStringLiteral("Theme : "), txtChapter_Theme);
    // The widgets of the rows above get body as their parent here, when their layout joins the one
    // installed on body.
    col->addLayout(top);
    // Stands in no layout, so body is named as parent to own it. ShowNoChapter empties it together
    // with the view point box.
    lbChars = named(new QListWidget(body), "lbChars");
    lbChars->hide();

    pcOther = named(new QTabWidget, "pcOther");
    // Redirected by every formPage call; a row added before the next call goes to the page made
    // last.
    QFormLayout* f = nullptr;

    formPage(pcOther, "Other Properties", f);
    cboChapter_Importance =
        dropDown("cboChapter_Importance", {QStringLiteral("Main Story Line"), QStringLiteral("Sub-Plot"),
                                           QStringLiteral("Theme"), QStringLiteral("Synopsis"), QStringLiteral("Data")});
    f->addRow(QStringLiteral("Importance : "), cboChapter_Importance);
    cboAct = dropDown("cboAct", {QStringLiteral("00 - Prologue"), QStringLiteral("01 - Act One"), QStringLiteral("02 - Act Two"),
                                 QStringLiteral("03 - Act Three"), QStringLiteral("04 - Epilogue")});
    // As in the add-chapter dialog: the built-in page on the three acts, and the article on them.
    auto* actRow = new QHBoxLayout;
    btnThreeActHelp = named(new QToolButton, "btnThreeActHelp");
    btnThreeActHelp->setText(QStringLiteral("?"));
    btnThreeActHelp1 = named(new QToolButton, "btnThreeActHelp1");
    btnThreeActHelp1->setText(QStringLiteral("www"));
    actRow->addWidget(cboAct, 1);
    for (QToolButton* help : {btnThreeActHelp, btnThreeActHelp1}) {
        help->setToolTip(QStringLiteral("Click for Description"));
        actRow->addWidget(help);
    }
    f->addRow(QStringLiteral("Act : "), actRow);
    txtChapter_Creation = lineEdit("txtChapter_Creation", nullptr, true);
    f->addRow(QStringLiteral("Chapter Created : "), txtChapter_Creation);
    txtChapter_Modified = lineEdit("txtChapter_Modified", nullptr, true);
    f->addRow(QStringLiteral("Chapter Modified : "), txtChapter_Modified);
    cboChapter_Status = dropDown("cboChapter_Status", {QStringLiteral("Overview"), QStringLiteral("Draft"), QStringLiteral("Edit 1"),
                                                       QStringLiteral("Edit 2"), QStringLiteral("Complete")});
    f->addRow(QStringLiteral("Status : "), cboChapter_Status);
    cboChapter_Viewpoint = named(new QComboBox, "cboChapter_Viewpoint");
    f->addRow(QStringLiteral("Primary View Point : "), cboChapter_Viewpoint);
    chkChapter_WithEditor = checkBox("chkChapter_WithEditor", "With Editor ? (Mark's Content as 'Read-Only').");
    f->addRow(QStringLiteral("Out : "), chkChapter_WithEditor);
    chkChapter_Posted =
        checkBox("chkChapter_Posted", "For Serial Stories or Active Postings, is this Posted ?  (Marks Content as 'Read-Only')");
    f->addRow(QStringLiteral("Posted : "), chkChapter_Posted);
    chkChapter_Disincluded = checkBox("chkChapter_Disincluded", "Do Not Count This Chapter in Project Word Count ? ");
    f->addRow(QStringLiteral("Do Not Count : "), chkChapter_Disincluded);
    txtChapter_LastExported = lineEdit("txtChapter_LastExported", nullptr, true);
    f->addRow(QStringLiteral("Chapter Last Exported : "), txtChapter_LastExported);
    txtChapter_ExportedCount = lineEdit("txtChapter_ExportedCount", nullptr, true);
    f->addRow(QStringLiteral("Chapter Export Count : "), txtChapter_ExportedCount);
    txtChapter_Arc = lineEdit("txtChapter_Arc", "If there is an arc that this chapter is included in, enter here");
    f->addRow(QStringLiteral("Arc : "), txtChapter_Arc);
    txtChapter_OutWith = lineEdit("txtChapter_OutWith", "If Out With Editor, Note With Whom Here");
    // Matches the unchecked With Editor box of a new page; ShowRecord sets the state again from
    // that box.
    txtChapter_OutWith->setEnabled(false);
    f->addRow(QStringLiteral("Out With : "), txtChapter_OutWith);
    txtChapter_DaysSinceCreated = lineEdit("txtChapter_DaysSinceCreated", nullptr, true);
    f->addRow(QStringLiteral("Days Since Created : "), txtChapter_DaysSinceCreated);

    // The element "In" lists of this page belong to the story elements and are added there.
    tsChapter_InReports = named(new QWidget, "tsChapter_InReports");
    // The layout installs itself on the widget and is owned by it, so no variable is kept; later
    // code can get it through layout().
    new QVBoxLayout(tsChapter_InReports);
    pcOther->addTab(tsChapter_InReports, QStringLiteral("'In' Reports"));

    memoPage(pcOther, "Description", memChapter_Description, "memChapter_Description");
    memoPage(pcOther, "Notes", memChapter_Notes, "memChapter_Notes");
    QWidget* planPage = memoPage(pcOther, "Plan", memChapter_Plan, "memChapter_Plan");
    {
        auto* planForm = new QFormLayout;
        cboChapter_PlanGUID = named(new QComboBox, "cboChapter_PlanGUID");
        planForm->addRow(QStringLiteral("Associated Plan : "), cboChapter_PlanGUID);
        stChapter_Plan = named(new TWriterLabel, "stChapter_Plan");
        ShowWriterText(*stChapter_Plan, QStringLiteral("Plan: "));
        planForm->addRow(stChapter_Plan);
        // The cast holds because memoPage installs a QVBoxLayout on the page it returns; another
        // kind of layout there would break this line.
        static_cast<QVBoxLayout*>(planPage->layout())->addLayout(planForm);
    }

    formPage(pcOther, "Exporting", f);
    chkChapterExport = checkBox("chkChapterExport", "Export This Chapter ? ");
    // Set before the handlers are connected, so the default does not count as a change by the
    // writer.
    chkChapterExport->setChecked(true);
    f->addRow(QStringLiteral("Export Option : "), chkChapterExport);
    // Row n is ExportWhen[n] in the record, so a new export kind belongs at the end.
    lbChapter_ExportWhen = checkList(
        "lbChapter_ExportWhen",
        {QStringLiteral("All Exports"), QStringLiteral("Text - Single Document"), QStringLiteral("Text - Multiple Documents"),
         QStringLiteral("HTML - Single Document"), QStringLiteral("HTML - Multiple Documents"),
         QStringLiteral("ePUB - Single Document (Calibre)"), QStringLiteral("MOBI - Single Document (Calibre)"),
         QStringLiteral("AZW3 - Single Document (Calibre)"), QStringLiteral("CTD - Single Document"),
         QStringLiteral("PDF - Single Document")});
    f->addRow(QStringLiteral("Export Only When : "), lbChapter_ExportWhen);
    lbChapter_ExportOptions =
        checkList("lbChapter_ExportOptions", {QStringLiteral("Write Chapter Header"), QStringLiteral("Write Chapter Break"),
                                              QStringLiteral("Force RAW Output for this chapter"),
                                              QStringLiteral("Disable ZizaTags for this chapter")});
    f->addRow(QStringLiteral("Export Options : "), lbChapter_ExportOptions);

    formPage(pcOther, "Goals", f);
    txtChapter_Goal = lineEdit("txtChapter_Goal");
    f->addRow(QStringLiteral("Goal : "), txtChapter_Goal);
    txtChapter_Conflict = lineEdit("txtChapter_Conflict");
    f->addRow(QStringLiteral("Conflict : "), txtChapter_Conflict);
    txtChapter_Outcome = lineEdit("txtChapter_Outcome");
    f->addRow(QStringLiteral("Outcome : "), txtChapter_Outcome);

    formPage(pcOther, "Dates", f);
    deChapter_Starts = named(new TDateBox, "deChapter_Starts");
    deChapter_Ends = named(new TDateBox, "deChapter_Ends");
    for (TDateBox* d : {deChapter_Starts, deChapter_Ends}) {
        d->setCalendarPopup(true);
        // A story date stored empty shows empty.
        d->allowEmpty();
    }
    f->addRow(QStringLiteral("Chapter Starts : "), deChapter_Starts);
    f->addRow(QStringLiteral("Chapter Ends : "), deChapter_Ends);

    formPage(pcOther, "Times", f);
    teChapter_Starts = named(new QTimeEdit, "teChapter_Starts");
    teChapter_Ends = named(new QTimeEdit, "teChapter_Ends");
    for (QTimeEdit* t : {teChapter_Starts, teChapter_Ends})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    f->addRow(QStringLiteral("Chapter Starts : "), teChapter_Starts);
    f->addRow(QStringLiteral("Chapter Ends : "), teChapter_Ends);

    formPage(pcOther, "Ratings", f);
    static const char* const defaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
    // The captions number five, so the rating arrays cannot grow without a caption for each new
    // bar. The object names count from one: i = 0 makes sbRating01, stRating01 and stRat01.
    for (std::size_t i = 0; i < sbRating.size(); ++i) {
        const std::string n = "0" + std::to_string(i + 1);
        sbRating[i] = new QScrollBar(Qt::Horizontal);
        sbRating[i]->setObjectName(Q("sbRating" + n));
        sbRating[i]->setRange(0, 10);
        sbRating[i]->setPageStep(2);
        stRating[i] = new TWriterLabel;
        ShowWriterText(*stRating[i], QString::fromUtf8(defaults[i]), QStringLiteral(" : "));
        stRating[i]->setObjectName(Q("stRating" + n));
        stRat[i] = new QLabel(QStringLiteral("0"));
        stRat[i]->setObjectName(Q("stRat" + n));
        auto* row = new QHBoxLayout;
        row->addWidget(sbRating[i], 1);
        row->addWidget(stRat[i]);
        f->addRow(stRating[i], row);
    }
    pbarRating = named(new QProgressBar, "pbarRating");
    // The same range as the single bars, so that the average needs no scaling.
    pbarRating->setRange(0, 10);
    pbarRating->setValue(0);
    pbarRating->setTextVisible(false);
    stRatAVG = named(new QLabel(QStringLiteral("0")), "stRatAVG");
    auto* avg = new QHBoxLayout;
    avg->addWidget(pbarRating, 1);
    avg->addWidget(stRatAVG);
    f->addRow(QStringLiteral("Rating (AVG) : "), avg);

    // The footnote commands fill this list; it only has to exist under its name here.
    auto* notesPage = named(new QWidget, "tsChapter_Footnotes");
    lvFootnotes = named(new QTreeWidget(notesPage), "lvFootnotes");
    lvFootnotes->setRootIsDecorated(false);
    lvFootnotes->setHeaderLabels({QStringLiteral("Footnote"), QStringLiteral("Text")});
    (new QVBoxLayout(notesPage))->addWidget(lvFootnotes);
    pcOther->addTab(notesPage, QStringLiteral("&Footnotes"));

    col->addWidget(pcOther, 1);
    // Done once everything is in place, so that body goes over with its layout and all its tabs.
    links_.PropertiesPage->setWidget(body);

    postedMark()->setPixmap(markerDot(QColor(0x80, 0x80, 0x80)));
    withEditorMark()->setPixmap(markerDot(QColor(0xC0, 0xC0, 0xC0)));
    excludedMark()->setPixmap(markerDot(QColor(0xC0, 0x30, 0x30)));
}

// Fills the page from r. filling_ is true while the fields are set, and the blockers keep the
// three memos silent until the method returns. The With Editor, Posted and Do Not Count boxes, the
// read-only fields and the footnote list are not set here, although ReadRecord reads the three
// boxes and the footnotes; the caller has to bring those up to date itself.
void TChapterPanel::ShowRecord(const TChapterRecord& r)
{
    const QSignalBlocker a(memChapter_Description), b(memChapter_Notes), c(memChapter_Plan);
    filling_ = true;
    txtChapter_Title->setText(Q(r.Title));
    txtChapter_Tags->setText(Q(r.Tags));
    // The record keeps its line ends as CR LF and the memo works with LF; ReadRecord turns them
    // back.
    memChapter_Description->setPlainText(Q(r.Description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtChapter_Summary->setText(Q(r.Summary));
    cboChapter_Status->setCurrentIndex(r.Status);
    chkChapterExport->setChecked(r.ExportChapter);
    txtChapter_Theme->setCurrentText(Q(r.ChapterTheme));
    setMemoLines(memChapter_Notes, r.Notes);
    txtChapter_Goal->setText(Q(r.GoalGoal));
    txtChapter_Conflict->setText(Q(r.GoalConflict));
    txtChapter_Outcome->setText(Q(r.GoalOutcome));
    setMemoLines(memChapter_Plan, r.Plan);
    // The box is not editable, so this selects an entry that exists and otherwise changes nothing.
    // A GUID missing from the list is therefore added below and chosen, because ReadRecord takes
    // the plan from the box's text and would otherwise store another one.
    cboChapter_PlanGUID->setCurrentText(Q(r.PlanGUID));
    if (!r.PlanGUID.empty() && cboChapter_PlanGUID->findText(Q(r.PlanGUID)) < 0) {
        cboChapter_PlanGUID->addItem(Q(r.PlanGUID));
        cboChapter_PlanGUID->setCurrentIndex(cboChapter_PlanGUID->count() - 1);
    }
    // The bars hold their values to 0 to 10: a stored 12 shows as 10 and is read back as 10.
    for (std::size_t i = 0; i < sbRating.size(); ++i)
        sbRating[i]->setValue(r.Ratings[i]);
    // A bar that already stands at its value sends no change signal, so the handler is called once
    // by hand after all bars are set.
    sbRating01Change();
    // Follows the With Editor box as it stands at this moment, not r.OutWithEditor.
    txtChapter_OutWith->setEnabled(chkChapter_WithEditor->isChecked());
    txtChapter_OutWith->setText(Q(r.OutWith));
    txtChapter_Arc->setText(Q(r.Arc));
    cboAct->setCurrentIndex(r.Act);
    cboChapter_Importance->setCurrentIndex(r.Importance);
    for (std::size_t i = 0; i < r.ExportWhen.size(); ++i)
        setChecked(lbChapter_ExportWhen, static_cast<int>(i), r.ExportWhen[i]);
    for (std::size_t i = 0; i < r.ExportOptions.size(); ++i)
        setChecked(lbChapter_ExportOptions, static_cast<int>(i), r.ExportOptions[i]);

    // Each story date and time as stored in whatever form a locale wrote it; the text is written
    // back as it stands while its box keeps the value read. An empty date shows empty; a text no
    // form reads, or a date no box shows, leaves its box blank, never showing the date of the
    // chapter shown before; either is kept as stored until the writer sets that box, and the
    // writer is told. A time no form reads leaves its box as it was.
    std::vector<std::string> unread, notShown;
    // Ends in one of four ways: an empty text empties the box, an unreadable one blanks it and
    // goes to unread, a date the box refuses goes to notShown, and any other date is shown. The
    // two lists are gathered over all boxes, so that the writer gets one message for each kind
    // instead of one for each box.
    const auto showDate = [&unread, &notShown](TDateBox* box, const std::string& text, platform::TStoredDate& stored) {
        // Set before the early return, so that an empty date also replaces the text kept for the
        // chapter shown before.
        stored = platform::TStoredDate(text, QDate());
        if (text.empty()) {
            box->setEmpty();
            return;
        }
        QDate read;
        if (!platform::shortDateFormat().fromStoredText(text, read)) {
            box->showDate(QDate());
            unread.push_back(text);
        } else if (!box->showDate(read)) {
            notShown.push_back(text);
        }
    };
    // An empty time leaves the box alone like an unreadable one, but is not reported, since
    // nothing stored failed to be read.
    const auto showTime = [&unread](QTimeEdit* box, const std::string& text, platform::TStoredTime& stored) {
        // The box's time is taken before setTime can change it. When the text cannot be read, this
        // is the time that stays in the box, and so the one the stored text is paired with.
        stored = platform::TStoredTime(text, box->time());
        QTime read;
        if (platform::timeFromText(text, read))
            box->setTime(read);
        else if (!text.empty())
            unread.push_back(text);
    };
    showDate(deChapter_Starts, r.ChapterStart, storedStart_);
    showDate(deChapter_Ends, r.ChapterEnds, storedEnds_);
    showTime(teChapter_Starts, r.ChapterTimeStart, storedTimeStart_);
    showTime(teChapter_Ends, r.ChapterTimeEnds, storedTimeEnds_);
    if (!unread.empty()) {
        // Puts up to four texts into one sentence, each in quotes, with a comma before every one
        // but the first.
        std::string listed;
        for (const std::string& text : unread)
            listed += (listed.empty() ? "\"" : ", \"") + text + "\"";
        NotifyWarning("The story dates and times of \"" + r.Title + "\" hold " + listed +
                      ", which no date or time form reads: kept as stored until you set them.");
    }
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The story dates of \"" + r.Title + "\"", notShown));
    // Cleared only after the warnings, so a handler that runs while they are shown still finds the
    // fill in progress.
    filling_ = false;
    // Has to come after the memos are filled, because it copies from them. The blockers above are
    // still in force, so the memos' own change signals cannot do this job here.
    CopyToContextPane();
}

// Shows an empty record whose story dates and times are those of the present moment, then clears
// by hand what ShowRecord does not touch.
void TChapterPanel::ShowNoChapter()
{
    TChapterRecord none;
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime now = platform::clock().now();
    // Written in the short date format because ShowRecord reads dates from text, as it does for a
    // stored chapter. Start and end get the same day.
    none.ChapterStart = none.ChapterEnds = platform::shortDateFormat().toText(now.date());
    none.ChapterTimeStart = none.ChapterTimeEnds = platform::longTimeText(now.time());
    {
        // Clearing the box changes its current entry, which would tell its handlers of a choice
        // nobody made. The block ends with these braces, before ShowRecord runs.
        const QSignalBlocker quiet(cboChapter_Viewpoint);
        lbChars->clear();
        cboChapter_Viewpoint->clear();
    }
    // Emptied before ShowRecord: the empty plan GUID matches no entry and would leave the former
    // chapter's plan chosen.
    cboChapter_PlanGUID->clear();
    txtChapter_Theme->clear();
    ShowRecord(none);
    // Follows ShowRecord, which leaves the three marks as they were.
    ShowMarks(false, false, false);
    for (QLineEdit* e : {txtChapter_ID, txtChapter_Creation, txtChapter_Modified, txtChapter_LastExported,
                         txtChapter_ExportedCount, txtChapter_DaysSinceCreated})
        e->clear();
    lvFootnotes->clear();
}

// Copies plan and notes one way, from the page to the memos of the context pane, and dresses those
// like the chapter editor. Anything already in the target memos is replaced.
void TChapterPanel::CopyToContextPane()
{
    const QWidget* editor = chapterEditor();
    // Either target may be missing; a null link is skipped and the other memo is still filled.
    for (auto [from, to] : {std::pair{memChapter_Plan, links_.ContextPlanMemo},
                            std::pair{memChapter_Notes, links_.ContextNotesMemo}}) {
        if (!to)
            continue;
        // Starts from the memo's own font and changes only the family, so its size and weight
        // stay. The palette below is treated alike: only the text and base colours come from the
        // editor.
        QFont font = to->font();
        font.setFamily(editor->font().family());
        to->setFont(font);
        QPalette colours = to->palette();
        colours.setColor(QPalette::Text, editor->palette().color(QPalette::Text));
        colours.setColor(QPalette::Base, editor->palette().color(QPalette::Base));
        to->setPalette(colours);
        to->setPlainText(from->toPlainText());
    }
}

// Overwrites the fields that the page holds and leaves the others in r as they came. Pass the
// chapter's own record, not a fresh one, where those other fields matter. The page itself is not
// changed.
void TChapterPanel::ReadRecord(TChapterRecord& r) const
{
    r.Title = S(txtChapter_Title->text());
    // The memo's text has bare LF line ends, so the replacement cannot double a CR: "a", LF, "b"
    // becomes "a", CR, LF, "b".
    r.Description = S(memChapter_Description->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    r.Summary = S(txtChapter_Summary->text());
    // A box with nothing chosen gives -1, which is stored as 0, the first entry. Act and
    // importance below are treated alike.
    r.Status = std::max(0, cboChapter_Status->currentIndex());
    r.Tags = S(txtChapter_Tags->text());
    r.GoalGoal = S(txtChapter_Goal->text());
    r.GoalConflict = S(txtChapter_Conflict->text());
    r.GoalOutcome = S(txtChapter_Outcome->text());
    // An emptied box stores an empty text. Otherwise the stored value is asked for the text, which
    // lets a date the writer did not touch keep the form it was stored in instead of being
    // rewritten in the present format.
    const auto dateText = [](const TDateBox* box, const platform::TStoredDate& stored) {
        return box->isEmpty() ? std::string() : stored.textFor(box->value());
    };
    r.ChapterStart = dateText(deChapter_Starts, storedStart_);
    r.ChapterEnds = dateText(deChapter_Ends, storedEnds_);
    // A time box has no empty state, so there is no such test here; the stored value alone decides
    // which text goes back.
    r.ChapterTimeStart = storedTimeStart_.textFor(teChapter_Starts->time());
    r.ChapterTimeEnds = storedTimeEnds_.textFor(teChapter_Ends->time());
    for (std::size_t i = 0; i < sbRating.size(); ++i)
        r.Ratings[i] = sbRating[i]->value();
    r.Arc = S(txtChapter_Arc->text());
    r.OutWith = S(txtChapter_OutWith->text());
    // The theme is the one text trimmed on reading, so " Loss " and "Loss" are stored as the same
    // theme.
    r.ChapterTheme = S(txtChapter_Theme->currentText().trimmed());
    // Runs over the record's array, not the list; an index without a row is stored as false.
    for (std::size_t i = 0; i < r.ExportWhen.size(); ++i)
        r.ExportWhen[i] = isChecked(lbChapter_ExportWhen, static_cast<int>(i));
    for (std::size_t i = 0; i < r.ExportOptions.size(); ++i)
        r.ExportOptions[i] = isChecked(lbChapter_ExportOptions, static_cast<int>(i));
    r.ExportChapter = chkChapterExport->isChecked();
    r.Act = std::max(0, cboAct->currentIndex());
    r.Importance = std::max(0, cboChapter_Importance->currentIndex());
    r.OutWithEditor = chkChapter_WithEditor->isChecked();
    r.Posted = chkChapter_Posted->isChecked();
    r.DisIncluded = chkChapter_Disincluded->isChecked();
    // One string for each line, and no strings at all for an empty memo. The line ends are not
    // part of them, so the CR LF step of the description is not needed.
    r.Plan = memoLines(memChapter_Plan);
    r.PlanGUID = S(cboChapter_PlanGUID->currentText());
    r.Notes = memoLines(memChapter_Notes);
    // Footnote n is the definition of the list's row of footnote n.
    r.Footnotes = {};
    // The numbers come from the rows' captions, so the rows may stand in any order. The array is
    // emptied first, which drops a footnote whose row has gone.
    for (int i = 0; i < lvFootnotes->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvFootnotes->topLevelItem(i);
        // Takes the last word of the caption as the number: "Footnote 12" gives 12 and fills
        // element 11. A caption that does not end in a number gives 0 and is passed over below.
        const int n = row->text(0).section(QLatin1Char(' '), -1).toInt();
        // Keeps the index inside the array, since the number comes from text. If two rows carry
        // the same number, the lower row wins.
        if (n >= 1 && n <= ChapterFootnoteCount)
            r.Footnotes[static_cast<std::size_t>(n - 1)] = S(row->text(1));
    }
}
