/*
 * Builds a three-page form for one submission and moves values between a stored record and its
 * controls. The constructor creates and connects the controls and ends with FormCreate, which
 * fills the work and publisher lists. LoadRecord then copies one section of a document into the
 * controls, and Record reads the controls back into a TSubmissionRecord. Each visible name list
 * has a hidden list of GUIDs in the same row order, and keepInStep holds their positions together.
 * FormCreate has to run before LoadRecord, because LoadRecord looks GUIDs up in those hidden
 * lists.
 */
#include "tools/uDLGSubmissionEditor.h"

#include "core/LinkRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/uBigIni.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "window/CaseBlindCompletion.h"
#include "window/DateBox.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "tools/PublisherRecords.h"
#include "tools/SubmissionsDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// These texts are stored data as well as captions: LoadRecord finds a record's status here by
// exact text, and chkResponseChange picks entries by their spelling. A stored status that is not
// in the list selects nothing.
const char* const kStatuses[] = {"Ongoing", "Reponded", "Discontinued", "Posting", "Posted"};
// The order is fixed: LoadRecord and Record address these rows as 0, 1 and 2 for the rejected,
// sold and published flags.
const char* const kResponseTypes[] = {"Rejected", "Sold", "Published"};

// The underline is used for Work and Publisher/Market, the two fields that tmrUpdateTimer wants
// filled before it enables OK.
QLabel* rowLabel(const char* text, bool underlined = false)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    QFont f = label->font();
    f.setBold(true);
    f.setUnderline(underlined);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* typingList(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Without NoInsert, pressing Enter on a typed name would add it as a new item, and the visible
    // list would no longer match its GUID list row for row.
    box->setInsertPolicy(QComboBox::NoInsert);
    CompleteIgnoringCase(*box, TCompletion::List);
    box->setToolTip(QStringLiteral("Start typing for drop down list"));
    return box;
}

TDateBox* dateBox(const char* name)
{
    auto* box = new TDateBox;
    box->setObjectName(QLatin1String(name));
    box->setCalendarPopup(true);
    return box;
}

QSpinBox* countBox(const char* name)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    // A new QSpinBox stops at 99 and clamps what it is given, so a stored count of 1200 would load
    // as 99. The full int range shows any stored count unchanged.
    box->setRange(INT_MIN, INT_MAX);
    return box;
}

QPushButton* button(const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(28);
    return b;
}

// The main widget has stretch 1 and the buttons have none, so the field takes the width that is
// left. Adding the widgets to the layout makes `row` their parent, which then owns them.
QWidget* withButtons(QWidget* main, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(main, 1);
    for (QWidget* b : buttons)
        h->addWidget(b);
    return row;
}

// Gives back two things: the page as the result and its empty form layout through `form`. The
// stretch at the end keeps the rows at the top of the page.
QWidget* page(const char* header, QFormLayout*& form)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* title = new QLabel(QString::fromUtf8(header));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    v->addLayout(form);
    v->addStretch(1);
    return w;
}

// Chooses in `hidden` the position of what `visible` shows, when it shows a listed item.
void keepInStep(QComboBox* visible, QComboBox* hidden)
{
    // An editable box can keep the index of the last chosen item while other text is typed over
    // it, so the index counts only when its item still has the text shown. Trying it first also
    // keeps equal titles apart: with the same title in rows 2 and 5 and row 5 chosen, the hidden
    // list goes to 5, where a search by text could stop at 2.
    const int chosen = visible->currentIndex();
    if (chosen >= 0 && visible->itemText(chosen) == visible->currentText() && chosen < hidden->count()) {
        hidden->setCurrentIndex(chosen);
        return;
    }
    // The text was typed, so it is looked up without regard to case: "my novel" finds "My Novel".
    // When nothing matches, the hidden list keeps the position it had.
    const int found = IndexIgnoringCase(*visible, visible->currentText());
    if (found >= 0 && found < hidden->count())
        hidden->setCurrentIndex(found);
}

void addOne(QSpinBox* box, int delta)
{
    // The sum is made in 64 bits so that INT_MAX plus 1 cannot overflow, and is then held between
    // 0 and INT_MAX. A count of 0 with delta -1 stays 0; a stored -5 with delta 1 becomes 0, not
    // -4.
    const long long next = static_cast<long long>(box->value()) + delta;
    box->setValue(next < 0 ? 0 : static_cast<int>(std::min<long long>(next, INT_MAX)));
}

} // namespace

// The order of the steps matters: the connections need the controls to exist, and FormCreate comes
// after both because it sets controls on all three pages and reads the file name and settings from
// context_.
TfrmDLGSubmissionEditor::TfrmDLGSubmissionEditor(QWidget* owner, TSubmissionEditorContext context)
    : QDialog(owner), context_(std::move(context))
{
    setObjectName(QStringLiteral("frmDLGSubmissionEditor"));
    setWindowTitle(QStringLiteral("Quillaro :: Submission Manager :: Submission Editor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    setFixedSize(604, 275);
    setStyleSheet(QStringLiteral("TfrmDLGSubmissionEditor { background: white; }"));

    auto* root = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Submission Editor"));
    header->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 24px;"));
    root->addWidget(header);

    auto* body = new QHBoxLayout;
    tvSelector = new QTreeWidget;
    tvSelector->setObjectName(QStringLiteral("tvSelector"));
    tvSelector->setHeaderHidden(true);
    tvSelector->setFixedWidth(153);
    QFont treeFont = tvSelector->font();
    treeFont.setBold(true);
    treeFont.setPixelSize(19);
    tvSelector->setFont(treeFont);
    // The number kept in each row is the index of its page in nbSelector, and tvSelectorClick
    // reads it back. The captions must therefore stand in the order in which the pages are added
    // below: General 0, Response 1, Feedback 2.
    int number = 0;
    for (const char* caption : {"General", "Response", "Feedback"}) {
        auto* node = new TListRow(tvSelector, QStringList(QString::fromUtf8(caption)));
        node->setData(0, Qt::UserRole, number++);
    }
    body->addWidget(tvSelector);

    nbSelector = new QStackedWidget;
    nbSelector->setObjectName(QStringLiteral("nbSelector"));
    body->addWidget(nbSelector, 1);
    root->addLayout(body, 1);

    // General
    QFormLayout* form = nullptr;
    // page() points `form` at the layout of the new page, so the addRow calls that follow fill the
    // page added last.
    nbSelector->addWidget(page("Submission General Properties", form));
    cboWork = typingList("cboWork");
    // The GUID boxes are in no layout and stay hidden. The dialog is their parent and deletes
    // them; their chosen row supplies the GUID that Record returns.
    cboWorkGUID = new QComboBox(this);
    cboWorkGUID->setObjectName(QStringLiteral("cboWorkGUID"));
    cboWorkGUID->hide();
    cboPublisher = typingList("cboPublisher");
    cboPublisherGUID = new QComboBox(this);
    cboPublisherGUID->setObjectName(QStringLiteral("cboPublisherGUID"));
    cboPublisherGUID->hide();
    btnWorksRegistry = button("btnWorksRegistry", "...");
    btnPublisherEditor = button("btnPublisherEditor", "...");
    btnWorksRegistry->setToolTip(QStringLiteral("Click to launch Publishing Manager"));
    btnPublisherEditor->setToolTip(QStringLiteral("Click to launch Publishing Manager"));
    deSubmissionDate = dateBox("deSubmissionDate");
    cboStatus = new QComboBox;
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    for (const char* s : kStatuses)
        cboStatus->addItem(QString::fromUtf8(s));
    txtPostingURL = new QLineEdit;
    txtPostingURL->setObjectName(QStringLiteral("txtPostingURL"));
    txtPostingURL->setToolTip(QStringLiteral("Enter the URL for posting (If applicable)"));
    btnPostingURL = button("btnPostingURL", "Go");
    btnPostingURL->setToolTip(QStringLiteral("Click to launch posting URL"));
    form->addRow(rowLabel("Work : ", true), withButtons(cboWork, {btnWorksRegistry}));
    form->addRow(rowLabel("Publisher/Market : ", true), withButtons(cboPublisher, {btnPublisherEditor}));
    form->addRow(rowLabel("Submission Date : "), deSubmissionDate);
    form->addRow(rowLabel("Submission Status : "), cboStatus);
    form->addRow(rowLabel("Posting URL : "), withButtons(txtPostingURL, {btnPostingURL}));

    // Response
    nbSelector->addWidget(page("Response Details", form));
    chkResponse = new QCheckBox(QStringLiteral("Response Gained ? "));
    chkResponse->setObjectName(QStringLiteral("chkResponse"));
    deResponseDate = dateBox("deResponseDate");
    lbResponseType = new QListWidget;
    lbResponseType->setObjectName(QStringLiteral("lbResponseType"));
    for (const char* t : kResponseTypes) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t), lbResponseType);
        // The ticks carry the answer, not the selection, so one submission can be both Sold and
        // Published.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    form->addRow(rowLabel("Reponse Gained : "), chkResponse);
    form->addRow(rowLabel("Response Date : "), deResponseDate);
    form->addRow(rowLabel("Reponse Type : "), lbResponseType);

    // Feedback
    nbSelector->addWidget(page("Submission Feedback", form));
    seCommentCount = countBox("seCommentCount");
    seLikesCount = countBox("seLikesCount");
    seHitsCount = countBox("seHitsCount");
    btnAddComment = button("btnAddComment", "+");
    btnMinusComment = button("btnMinusComment", "-");
    btnAddLikes = button("btnAddLikes", "+");
    btnMinusLikes = button("btnMinusLikes", "-");
    btnAddHits = button("btnAddHits", "+");
    btnMinusHits = button("btnMinusHits", "-");
    fsePaid = new QDoubleSpinBox;
    fsePaid->setObjectName(QStringLiteral("fsePaid"));
    fsePaid->setDecimals(2);
    // A new QDoubleSpinBox runs from 0 to 99.99 and clamps, so without this a stored 250.00 would
    // load as 99.99.
    fsePaid->setRange(-1e15, 1e15);
    form->addRow(rowLabel("Review/Comments : "), withButtons(seCommentCount, {btnAddComment, btnMinusComment}));
    form->addRow(rowLabel("Likes : "), withButtons(seLikesCount, {btnMinusLikes, btnAddLikes}));
    form->addRow(rowLabel("Hits : "), withButtons(seHitsCount, {btnMinusHits, btnAddHits}));
    form->addRow(rowLabel("Paid : "), fsePaid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    // The state of the OK button is polled four times a second instead of following the signals of
    // the name boxes. FormCreate and LoadRecord also call the handler themselves, so the button is
    // right at once after they change the texts.
    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(250);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvSelector, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGSubmissionEditor::tvSelectorClick);
    // Three signals lead to the same handler because each covers a case the others can miss: a
    // change of index, typed text, and choosing again the item that is already current.
    for (QComboBox* box : {cboWork, cboPublisher}) {
        const auto handler = box == cboWork ? &TfrmDLGSubmissionEditor::cboWorkClick : &TfrmDLGSubmissionEditor::cboPublisherClick;
        connect(box, &QComboBox::currentIndexChanged, this, handler);
        connect(box, &QComboBox::editTextChanged, this, handler);
        connect(box, &QComboBox::activated, this, handler);
    }
    // `clicked` comes from the user and not from setChecked, so loading a record with a response
    // does not replace its response date with today. Unticking passes false and leaves the date
    // alone.
    connect(chkResponse, &QCheckBox::clicked, this, [this](bool ticked) { chkResponseChange(ticked); });
    connect(btnAddComment, &QPushButton::clicked, this, [this] { addOne(seCommentCount, 1); });
    connect(btnMinusComment, &QPushButton::clicked, this, [this] { addOne(seCommentCount, -1); });
    connect(btnAddLikes, &QPushButton::clicked, this, [this] { addOne(seLikesCount, 1); });
    connect(btnMinusLikes, &QPushButton::clicked, this, [this] { addOne(seLikesCount, -1); });
    connect(btnAddHits, &QPushButton::clicked, this, [this] { addOne(seHitsCount, 1); });
    connect(btnMinusHits, &QPushButton::clicked, this, [this] { addOne(seHitsCount, -1); });
    connect(btnPostingURL, &QPushButton::clicked, this, &TfrmDLGSubmissionEditor::btnPostingURLClick);
    // Calling an empty std::function throws, so a context that supplies no command leaves the
    // button without effect. The publisher button follows the same rule.
    connect(btnWorksRegistry, &QPushButton::clicked, this, [this] {
        if (context_.OpenWorksRegistry)
            context_.OpenWorksRegistry();
    });
    connect(btnPublisherEditor, &QPushButton::clicked, this, [this] {
        if (context_.OpenPublisherManager)
            context_.OpenPublisherManager();
    });
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGSubmissionEditor::tmrUpdateTimer);
    tmrUpdate->start();

    FormCreate();
    cboWork->setFocus();
}

void TfrmDLGSubmissionEditor::FormCreate()
{
    // Lists are rebuilt without the GUID lists following along half-way.
    const QSignalBlocker blockWork(cboWork);
    const QSignalBlocker blockPublisher(cboPublisher);
    cboWork->clear();
    cboWorkGUID->clear();
    {
        TBigIniFile registry(context_.RegistryFileName);
        TStrings guids;
        registry.ReadNumberedList("Contents", guids);
        // Both lists get one item for each GUID, even when the title is missing and reads as empty
        // text. Row n of cboWork therefore belongs to the GUID in row n of cboWorkGUID, which
        // keepInStep and LoadRecord depend on.
        for (const std::string& guid : guids) {
            cboWorkGUID->addItem(Q(guid));
            cboWork->addItem(Q(registry.ReadString(guid, "Title", "")));
        }
    }
    cboPublisher->clear();
    cboPublisherGUID->clear();
    // Without the program's settings (a record only looked at) no publisher is offered.
    if (context_.Settings) {
        const TBigIniFile& settings = *context_.Settings;
        for (const std::string& guid : ReadPublisherList(settings)) {
            cboPublisherGUID->addItem(Q(guid));
            cboPublisher->addItem(Q(settings.ReadString(PublisherSection(guid), "Title", "")));
        }
    }
    // Qt selects the first item added to an empty combo box. Setting all four to -1 keeps a new
    // submission from starting with the first listed work and publisher.
    cboWork->setCurrentIndex(-1);
    cboWorkGUID->setCurrentIndex(-1);
    cboPublisher->setCurrentIndex(-1);
    cboPublisherGUID->setCurrentIndex(-1);
    deSubmissionDate->setDate(platform::clock().today());
    deResponseDate->setDate(platform::clock().today());
    storedDate_ = storedResponseDate_ = platform::TStoredDate();
    // With no stored amount, Record formats the number in the box instead of returning the text of
    // a record loaded earlier.
    storedPaid_.reset();
    chkResponseChange();
    nbSelector->setCurrentIndex(0);
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    tmrUpdateTimer();
}

void TfrmDLGSubmissionEditor::tvSelectorClick()
{
    // The selection can change while no row is current; the page shown then stays.
    if (QTreeWidgetItem* node = tvSelector->currentItem())
        nbSelector->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}

void TfrmDLGSubmissionEditor::cboWorkClick() { keepInStep(cboWork, cboWorkGUID); }

void TfrmDLGSubmissionEditor::cboPublisherClick() { keepInStep(cboPublisher, cboPublisherGUID); }

void TfrmDLGSubmissionEditor::chkResponseChange(bool userTicked)
{
    // The tick governs the Feedback page as well as the response fields. Disabling only stops
    // input: Record reads these controls whether they are enabled or not.
    const bool on = chkResponse->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{deResponseDate, lbResponseType, seCommentCount, seLikesCount, seHitsCount,
                                                      btnAddComment, btnMinusComment, btnAddLikes, btnMinusLikes, btnAddHits,
                                                      btnMinusHits, fsePaid})
        w->setEnabled(on);
    // Only Ongoing is moved on; Posted or Discontinued stays as chosen, and unticking does not
    // bring Ongoing back. LoadRecord passes through here too, so a record stored as Ongoing with a
    // response gained is shown as "Reponded".
    if (on && cboStatus->currentText() == QLatin1String("Ongoing"))
        cboStatus->setCurrentText(QStringLiteral("Reponded"));
    if (on && userTicked)
        deResponseDate->setDate(platform::clock().today());
}

void TfrmDLGSubmissionEditor::btnPostingURLClick()
{
    LaunchLink(S(txtPostingURL->text()));
}

void TfrmDLGSubmissionEditor::tmrUpdateTimer()
{
    // Spaces alone count as empty, so "   " in either box keeps OK disabled. A typed name that is
    // not in the list is enough.
    btnOK->setEnabled(!cboWork->currentText().trimmed().isEmpty() && !cboPublisher->currentText().trimmed().isEmpty());
}

bool TfrmDLGSubmissionEditor::LoadRecord(TBigIniFile& doc, const std::string& guid)
{
    const platform::TShortDateFormat& dates = platform::shortDateFormat();
    // Missing keys get their default as text, today's date or "0", so they pass through the same
    // conversions as stored values.
    const std::string todayText = dates.toText(platform::clock().today());
    const std::string dateText = doc.ReadString(guid, "Date", todayText);
    const std::string responseText = doc.ReadString(guid, "ResponseDate", todayText);
    const std::string paidText = doc.ReadString(guid, "Paid", "0");
    QDate date, responseDate;
    double paid = 0;
    // Conversions first, so that a bad record leaves the dialog unshown.
    for (const auto& [text, ok] : {std::pair{dateText, dates.fromStoredText(dateText, date)},
                                   std::pair{responseText, dates.fromStoredText(responseText, responseDate)}})
        if (!ok) {
            // Both conversions ran while the list was being built. The first bad date, the
            // submission date before the response date, is named and ends the load, so two bad
            // dates give one message.
            ShowWarning("Quillaro", "\"" + text + "\" is not a valid date");
            return false;
        }
    if (!ReadStoredAmount(paidText, paid)) {
        ShowWarning("Quillaro", "\"" + paidText + "\" is not a valid floating point value");
        return false;
    }
    // Set only after all three values have converted, so a refused record leaves these texts
    // matching the controls, which still show what they showed before.
    storedDate_ = platform::TStoredDate(dateText, date);
    storedResponseDate_ = platform::TStoredDate(responseText, responseDate);

    // Setting the edit text would otherwise run keepInStep, which searches by name and could move
    // the hidden list away from the GUID in the record. With signals blocked to the end of the
    // method, a stored GUID that is not listed stays at -1 even when its name equals a listed
    // title.
    const QSignalBlocker blockWork(cboWork);
    const QSignalBlocker blockPublisher(cboPublisher);
    cboPublisherGUID->setCurrentIndex(cboPublisherGUID->findText(Q(doc.ReadString(guid, "PublisherGUID", "")), Qt::MatchExactly));
    cboPublisher->setCurrentIndex(-1);
    cboPublisher->setEditText(Q(doc.ReadString(guid, "PublisherName", "")));
    // A date no box shows is kept as stored, and said.
    std::vector<std::string> notShown;
    if (!deSubmissionDate->showDate(date))
        notShown.push_back(dateText);
    cboStatus->setCurrentIndex(cboStatus->findText(Q(doc.ReadString(guid, "Status", "Ongoing")), Qt::MatchExactly));
    if (!deResponseDate->showDate(responseDate))
        notShown.push_back(responseText);
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The dates of this submission", notShown));
    const char* typeKeys[] = {"ResponseType_Rejected", "ResponseType_Sold", "ResponseType_Published"};
    for (int i = 0; i < 3; ++i)
        lbResponseType->item(i)->setCheckState(doc.ReadBool(guid, typeKeys[i], false) ? Qt::Checked : Qt::Unchecked);
    seCommentCount->setValue(doc.ReadInteger(guid, "Comments", 0));
    seLikesCount->setValue(doc.ReadInteger(guid, "Likes", 0));
    seHitsCount->setValue(doc.ReadInteger(guid, "Hits", 0));
    fsePaid->setValue(paid);
    // The value is read back from the box, which has rounded it to two decimals: a stored
    // "12.3456" is remembered together with 12.35. Record needs both halves to tell whether the
    // amount was changed.
    storedPaid_.emplace(paidText, fsePaid->value());
    cboWorkGUID->setCurrentIndex(cboWorkGUID->findText(Q(doc.ReadString(guid, "WorkGUID", "")), Qt::MatchExactly));
    cboWork->setCurrentIndex(-1);
    cboWork->setEditText(Q(doc.ReadString(guid, "WorkName", "")));
    txtPostingURL->setText(Q(doc.ReadString(guid, "PostingURL", "")));
    // setChecked does not emit `clicked`, so the call after it does the enabling. It has to follow
    // the loading of the status, which it may change.
    chkResponse->setChecked(doc.ReadBool(guid, "ResponseGained", false));
    chkResponseChange();

    // A listed work or publisher shows under its current title.
    const auto showListed = [](QComboBox* visible, QComboBox* hidden) {
        // The hidden position was found by GUID and the rows correspond, so the same row of the
        // visible list gives the title listed now. A work stored as "Draft" and since renamed
        // "Harbour" shows as "Harbour", and Record returns that name; a work whose GUID is not
        // listed keeps its stored name.
        const int at = hidden->currentIndex();
        if (at >= 0 && at < visible->count()) {
            visible->setCurrentIndex(at);
            keepInStep(visible, hidden);
        }
    };
    showListed(cboWork, cboWorkGUID);
    showListed(cboPublisher, cboPublisherGUID);
    tmrUpdateTimer();
    return true;
}

TSubmissionRecord TfrmDLGSubmissionEditor::Record(const std::string& guid) const
{
    TSubmissionRecord r;
    r.GUID = guid;
    r.PublisherName = S(cboPublisher->currentText());
    // Position -1 means that no listed publisher is chosen and gives an empty GUID. WorkGUID below
    // follows the same rule.
    r.PublisherGUID = cboPublisherGUID->currentIndex() >= 0 ? S(cboPublisherGUID->currentText()) : std::string();
    r.Date = storedDate_.textFor(deSubmissionDate->value());
    r.Status = S(cboStatus->currentText());
    r.ResponseDate = storedResponseDate_.textFor(deResponseDate->value());
    r.Rejected = lbResponseType->item(0)->checkState() == Qt::Checked;
    r.Sold = lbResponseType->item(1)->checkState() == Qt::Checked;
    r.Published = lbResponseType->item(2)->checkState() == Qt::Checked;
    r.Comments = seCommentCount->value();
    r.Likes = seLikesCount->value();
    r.Hits = seHitsCount->value();
    // Compares with what the box showed after loading, not with the exact stored number, which
    // rounding may have changed. If the box still holds 12.35, the stored "12.3456" goes back
    // untouched; if it now holds 20, that number is formatted anew.
    r.Paid = storedPaid_ && storedPaid_->second == fsePaid->value() ? storedPaid_->first
                                                                     : FormatGeneralNumber(fsePaid->value());
    r.WorkName = S(cboWork->currentText());
    r.WorkGUID = cboWorkGUID->currentIndex() >= 0 ? S(cboWorkGUID->currentText()) : std::string();
    r.ResponseGained = chkResponse->isChecked();
    r.PostingURL = S(txtPostingURL->text());
    return r;
}
