/*
 * Builds the dialog that edits one publisher record, spread over a head section and the tabs
 * Contact, Mailing, Guidelines, Notes, Formats and Other. The constructor makes the controls and
 * connects the buttons. After that, setRecord copies a record into the controls and record()
 * builds a new one from them, so between the two calls the controls are the only store. OK and
 * Cancel just close the dialog with a result, and the caller decides whether to read record(). A
 * field added to one of the two copy methods needs its partner in the other, or its value is lost
 * on the way through.
 */
#include "options/uDLGPublisherEditor.h"

#include "core/LinkRoutines.h"
#include "core/ProcessRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The order carries meaning: row i of the check list stands for Formats[i] of the record, so
// moving a name here would relabel ticks that are already stored. The array size is tied to
// PublisherFormatCount: too many names fail to compile, while too few leave null pointers at the
// end.
const std::array<const char*, PublisherFormatCount> kCheckListNames = {
    "Plain Text", "Rich Text", "HTML", "LaTeX", "ePub", "MS Word DOCX - External", "Amazon Kindle - External"};

// Each tab has a form layout of its own, which sizes its label column by itself. The shared
// minimum width of 130 lines the fields up across the tabs as long as no caption needs more room.
QLabel* rowLabel(const char* text)
{
    auto* l = new QLabel(QLatin1String(text));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(130);
    return l;
}

// The widget starts without a parent; the layout it is added to hands it to the window that then
// owns it. The same holds for the labels and buttons made by the helpers around it.
QLineEdit* edit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

QPushButton* smallButton(const char* name, const char* text)
{
    auto* b = new QPushButton(QLatin1String(text));
    b->setObjectName(QLatin1String(name));
    b->setMaximumWidth(32);
    return b;
}

// A form row has one cell for its field, so the field and its button are packed into one widget.
// The zero margins keep the field flush with the plain rows, and the stretch of 1 gives it all the
// spare width.
QWidget* withButton(QWidget* field, QPushButton* button)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return w;
}

// Turns the memo into one string per line. Text ending in a line break yields a last empty string:
// "a", break, "b", break gives "a", "b" and "".
TStrings memoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty string, so an empty memo is answered here with
    // no lines at all.
    if (text.isEmpty())
        return {};
    TStrings out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        out.push_back(S(line));
    return out;
}

// The reverse of memoLines, with one difference on the round trip: a list holding a single empty
// string shows as an empty memo and reads back as an empty list.
void setMemoLines(QPlainTextEdit* memo, const TStrings& lines)
{
    QStringList list;
    for (const std::string& l : lines)
        list << Q(l);
    memo->setPlainText(list.join(QLatin1Char('\n')));
}

} // namespace

TfrmDLGPublisherEditor::TfrmDLGPublisherEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGPublisherEditor"));
    setWindowTitle(QStringLiteral("Quillaro :: Publisher Editor"));
    // CustomizeWindowHint switches off the default title bar set, so the window gets just the
    // title, system menu and close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(437, 312);
    auto* col = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    txtBook_PublisherGUID = edit("txtBook_PublisherGUID");
    // The user can't type here, so the GUID that record() returns is the one setRecord put in.
    txtBook_PublisherGUID->setReadOnly(true);
    btnGenCopyGUID = smallButton("btnGenCopyGUID", "Copy");
    auto* guidLabel = rowLabel("GUID : ");
    guidLabel->setStyleSheet(QStringLiteral("color: green;"));
    top->addRow(guidLabel, withButton(txtBook_PublisherGUID, btnGenCopyGUID));
    txtBook_PublisherTitle = edit("txtBook_PublisherTitle");
    top->addRow(rowLabel("Display Name : "), txtBook_PublisherTitle);
    txtBook_PublisherName = edit("txtBook_PublisherName");
    top->addRow(rowLabel("Publisher Name : "), txtBook_PublisherName);
    col->addLayout(top);

    pcPublisher = new QTabWidget(this);
    pcPublisher->setObjectName(QStringLiteral("pcPublisher"));
    // Adds an empty tab and returns its widget for the caller to lay out. Tabs appear in the order
    // of these calls, which makes Contact index 0, the one FormCreate selects.
    const auto page = [this](const char* caption) {
        auto* w = new QWidget;
        pcPublisher->addTab(w, QLatin1String(caption));
        return w;
    };
    {
        auto* f = new QFormLayout(page("Contact"));
        txtBook_PublisherContact = edit("txtBook_PublisherContact");
        f->addRow(rowLabel("Editor/Contact : "), txtBook_PublisherContact);
        txtBook_PublisherEMail = edit("txtBook_PublisherEMail");
        btnBook_EmailPublisherContact = smallButton("btnBook_EmailPublisherContact", "@");
        f->addRow(rowLabel("E-Mail : "), withButton(txtBook_PublisherEMail, btnBook_EmailPublisherContact));
        txtBook_PublisherWebsite = edit("txtBook_PublisherWebsite");
        btnBook_PublisherWWW = smallButton("btnBook_PublisherWWW", "www");
        f->addRow(rowLabel("Website : "), withButton(txtBook_PublisherWebsite, btnBook_PublisherWWW));
        txtPublisher_PostingURL = edit("txtPublisher_PostingURL");
        btnBook_PublisherWWW1 = smallButton("btnBook_PublisherWWW1", "www");
        f->addRow(rowLabel("Posting URL : "), withButton(txtPublisher_PostingURL, btnBook_PublisherWWW1));
        txtBook_PublisherTelephone = edit("txtBook_PublisherTelephone");
        f->addRow(rowLabel("Telephone : "), txtBook_PublisherTelephone);
        txtBook_PublisherCell = edit("txtBook_PublisherCell");
        f->addRow(rowLabel("Cell/Mobile : "), txtBook_PublisherCell);
        txtBook_PublisherFax = edit("txtBook_PublisherFax");
        f->addRow(rowLabel("Fax : "), txtBook_PublisherFax);
    }
    {
        auto* f = new QFormLayout(page("Mailing"));
        // Each entry ties a member pointer to its object name and caption, so one loop creates the
        // widget, stores it in the right member and adds its row. The table order is the order on
        // screen.
        const std::pair<QLineEdit* TfrmDLGPublisherEditor::*, std::pair<const char*, const char*>> rows[] = {
            {&TfrmDLGPublisherEditor::txtBook_PublisherStreet01, {"txtBook_PublisherStreet01", "Street 01 : "}},
            {&TfrmDLGPublisherEditor::txtBook_PublisherStreet02, {"txtBook_PublisherStreet02", "Street 02 : "}},
            {&TfrmDLGPublisherEditor::txtBook_PublisherTown, {"txtBook_PublisherTown", "Town : "}},
            {&TfrmDLGPublisherEditor::txtBook_PublisherCounty, {"txtBook_PublisherCounty", "County : "}},
            {&TfrmDLGPublisherEditor::txtBook_PublisherCountry, {"txtBook_PublisherCountry", "Country : "}},
            {&TfrmDLGPublisherEditor::txtBook_PublisherZIP, {"txtBook_PublisherZIP", "ZIP/Post Code : "}}};
        for (const auto& [slot, texts] : rows) {
            this->*slot = edit(texts.first);
            f->addRow(rowLabel(texts.second), this->*slot);
        }
    }
    // Both memos get a tab to themselves. The caption names the tab, as the memo has no label of
    // its own.
    for (auto [slot, name, caption] :
         {std::tuple{&TfrmDLGPublisherEditor::memBook_PublisherGuidelines, "memBook_PublisherGuidelines", "Guidelines"},
          std::tuple{&TfrmDLGPublisherEditor::memBook_PublisherInstructions, "memBook_PublisherInstructions", "Notes"}}) {
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(QLatin1String(name));
        // Tab types a tab character into the memo instead of moving to the next control.
        memo->setTabChangesFocus(false);
        (new QVBoxLayout(page(caption)))->addWidget(memo);
        this->*slot = memo;
    }
    {
        auto* formats = page("Formats");
        auto* v = new QVBoxLayout(formats);
        auto* f = new QFormLayout;
        // The item index is what the record stores as PrefFormat, so the order of
        // PublisherFormatNames must stay in step with saved records.
        cboBook_PublisherPreferedFormat = new QComboBox;
        cboBook_PublisherPreferedFormat->setObjectName(QStringLiteral("cboBook_PublisherPreferedFormat"));
        for (const char* name : PublisherFormatNames)
            cboBook_PublisherPreferedFormat->addItem(QLatin1String(name));
        // A combo box selects its first item as soon as one is added; -1 takes that back, so that
        // a new dialog shows no preference.
        cboBook_PublisherPreferedFormat->setCurrentIndex(-1);
        f->addRow(rowLabel("Pref. Format : "), cboBook_PublisherPreferedFormat);
        v->addLayout(f);
        lbFormats = new QListWidget;
        lbFormats->setObjectName(QStringLiteral("lbFormats"));
        for (const char* name : kCheckListNames) {
            auto* item = new QListWidgetItem(QLatin1String(name), lbFormats);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A list item draws its check box only once it has a check state, so the flag above
            // isn't enough by itself.
            item->setCheckState(Qt::Unchecked);
        }
        v->addWidget(lbFormats, 1);
    }
    {
        auto* f = new QFormLayout(page("Other"));
        fePublisher_CTFFile = edit("fePublisher_CTFFile");
        btnCTFBrowse = smallButton("btnCTFBrowse", "...");
        f->addRow(rowLabel("Formatting CTF : "), withButton(fePublisher_CTFFile, btnCTFBrowse));
        // An empty result leaves the path in the field as it was.
        connect(btnCTFBrowse, &QPushButton::clicked, this, [this] {
            const QString file = platform::chooseOpenFile(this, QStringLiteral("Formatting CTF"),
                                                          fePublisher_CTFFile->text(),
                                                          QStringLiteral("Custom Tag File (*.ctf)"));
            if (!file.isEmpty())
                fePublisher_CTFFile->setText(file);
        });
    }
    col->addWidget(pcPublisher, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel"));
    // Accepting checks no field and stores nothing; it only sets the dialog's result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);

    connect(btnGenCopyGUID, &QPushButton::clicked, this, &TfrmDLGPublisherEditor::btnGenCopyGUIDClick);
    connect(btnBook_EmailPublisherContact, &QPushButton::clicked, this,
            &TfrmDLGPublisherEditor::btnBook_EmailPublisherContactClick);
    connect(btnBook_PublisherWWW, &QPushButton::clicked, this, &TfrmDLGPublisherEditor::btnBook_PublisherWWWClick);
    connect(btnBook_PublisherWWW1, &QPushButton::clicked, this, &TfrmDLGPublisherEditor::btnBook_PublisherWWW1Click);
    // setTabOrder needs both widgets in the same window. They already are, since the layouts above
    // have made them children of this dialog.
    setTabOrder(txtBook_PublisherTitle, txtBook_PublisherName);
    txtBook_PublisherTitle->setFocus();
    // Comes last because it uses pcPublisher and its pages.
    FormCreate();
}

void TfrmDLGPublisherEditor::FormCreate() { pcPublisher->setCurrentIndex(0); }

// Overwrites every control, so text typed before the call is gone. It leaves the open tab as it
// is.
void TfrmDLGPublisherEditor::setRecord(const TPublisherRecord& r)
{
    txtBook_PublisherGUID->setText(Q(r.GUID));
    txtBook_PublisherTitle->setText(Q(r.Title));
    txtBook_PublisherName->setText(Q(r.Name));
    txtBook_PublisherContact->setText(Q(r.Contact));
    txtBook_PublisherEMail->setText(Q(r.EMail));
    txtBook_PublisherWebsite->setText(Q(r.Website));
    txtPublisher_PostingURL->setText(Q(r.PostingURL));
    txtBook_PublisherTelephone->setText(Q(r.Telephone));
    txtBook_PublisherCell->setText(Q(r.Cell));
    txtBook_PublisherFax->setText(Q(r.Fax));
    txtBook_PublisherStreet01->setText(Q(r.Street01));
    txtBook_PublisherStreet02->setText(Q(r.Street02));
    txtBook_PublisherTown->setText(Q(r.Town));
    txtBook_PublisherCounty->setText(Q(r.County));
    txtBook_PublisherCountry->setText(Q(r.Country));
    txtBook_PublisherZIP->setText(Q(r.ZIP));
    setMemoLines(memBook_PublisherGuidelines, r.Guidelines);
    setMemoLines(memBook_PublisherInstructions, r.Notes);
    // Guards against a stored index outside the list: -1 or PublisherFormatCount itself both show
    // an empty combo box, and record() then returns -1 for them.
    const bool known = r.PrefFormat >= 0 && r.PrefFormat < PublisherFormatCount;
    cboBook_PublisherPreferedFormat->setCurrentIndex(known ? r.PrefFormat : -1);
    // The check list is filled from an array of PublisherFormatCount names, so item(i) exists for
    // each i in this loop.
    for (int i = 0; i < PublisherFormatCount; ++i)
        lbFormats->item(i)->setCheckState(r.Formats[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    fePublisher_CTFFile->setText(Q(r.FormatCTF));
}

// Starts from a fresh record, so nothing of the one given to setRecord survives unless a control
// carried it. Texts are returned as typed, with no trimming.
TPublisherRecord TfrmDLGPublisherEditor::record() const
{
    TPublisherRecord r;
    r.GUID = S(txtBook_PublisherGUID->text());
    r.Title = S(txtBook_PublisherTitle->text());
    r.Name = S(txtBook_PublisherName->text());
    r.Contact = S(txtBook_PublisherContact->text());
    r.EMail = S(txtBook_PublisherEMail->text());
    r.Website = S(txtBook_PublisherWebsite->text());
    r.PostingURL = S(txtPublisher_PostingURL->text());
    r.Telephone = S(txtBook_PublisherTelephone->text());
    r.Cell = S(txtBook_PublisherCell->text());
    r.Fax = S(txtBook_PublisherFax->text());
    r.Street01 = S(txtBook_PublisherStreet01->text());
    r.Street02 = S(txtBook_PublisherStreet02->text());
    r.Town = S(txtBook_PublisherTown->text());
    r.County = S(txtBook_PublisherCounty->text());
    r.Country = S(txtBook_PublisherCountry->text());
    r.ZIP = S(txtBook_PublisherZIP->text());
    r.Guidelines = memoLines(memBook_PublisherGuidelines);
    r.Notes = memoLines(memBook_PublisherInstructions);
    // With nothing chosen this is -1, the same value setRecord turns into an empty combo box.
    r.PrefFormat = cboBook_PublisherPreferedFormat->currentIndex();
    for (int i = 0; i < PublisherFormatCount; ++i)
        r.Formats[static_cast<std::size_t>(i)] = lbFormats->item(i)->checkState() == Qt::Checked;
    r.FormatCTF = S(fePublisher_CTFFile->text());
    return r;
}

void TfrmDLGPublisherEditor::btnGenCopyGUIDClick()
{
    // No GUID is made here; the field's present text is copied, even when it is empty.
    QGuiApplication::clipboard()->setText(txtBook_PublisherGUID->text());
}

void TfrmDLGPublisherEditor::btnBook_EmailPublisherContactClick()
{
    // Trimming affects only the address passed on, not the field. Without an "@" the click does
    // nothing.
    const QString address = txtBook_PublisherEMail->text().trimmed();
    if (address.contains(QLatin1Char('@')))
        LaunchLink(MailAddress(S(address)), TLinkSchemes::WebAndMail);
}

void TfrmDLGPublisherEditor::btnBook_PublisherWWWClick()
{
    // The text goes on as typed, with no test here for an empty field; the posting URL below is
    // handled the same way.
    LaunchLink(S(txtBook_PublisherWebsite->text()));
}

void TfrmDLGPublisherEditor::btnBook_PublisherWWW1Click()
{
    LaunchLink(S(txtPublisher_PostingURL->text()));
}
