/*
 * Builds and runs the dialog that the element editors derive from, using a spec for its wording
 * and control names and a context for settings and folders. The constructor makes only the frame:
 * selector, tag row, buttons and timer. A derived editor then builds its pages, adds them and
 * their nodes, and calls showFirstPage last. A record is copied into the widgets by setShared and
 * back out by takeShared; in between the widgets hold the only edited state. The refresh method,
 * run by the timer and by typing, keeps OK and the caption in step, and closing saves the
 * remembered lists.
 */
#include "elements/ElementEditorBase.h"

#include "core/SettingsEdit.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "elements/ElementLinks.h"
#include "elements/ImageView.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGTagEdit.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uDLGMRU.h"
#include "window/WriterText.h"
#include "window/uWarning.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace editorparts;

// Gives one name for each reference, in the same order; duplicates and empty names are kept.
TStrings NamesOf(const std::vector<TElementRef>& refs)
{
    TStrings out;
    for (const TElementRef& r : refs)
        out.push_back(r.Name);
    return out;
}

// The main, media and view style pages must be built first, since their widgets are used here
// without a check. Every field is overwritten, so an empty value in the record also clears what a
// page was prefilled with.
void TElementEditorBase::setShared(const TPlaceShared& r)
{
    txtID->setText(Q(r.GUID));
    txtDisplayName->setText(Q(r.DisplayName));
    txtName->setText(Q(r.Name));
    txtAlternates->setText(Q(r.Alternate));
    txtVisualization->setText(Q(r.Visualization));
    txtURL->setText(Q(r.RelevantLink));
    txtTags->setText(Q(r.Tags));
    cboOrigin->setCurrentText(Q(r.Origin));
    portrait->setFileName(r.Portrait);
    cbFore->setColor(r.ForeColor);
    cbBack->setColor(r.BackColor);
    media->setEntries(r.Media);
}

// The mirror of setShared: a field added to one must be added to the other, or an edit would lose
// it. Texts are taken as typed, since the trimming in tmrUpdateTimer serves only its test.
// Anything else in `r` is left alone, so a record that is loaded, edited and taken back keeps its
// other data.
void TElementEditorBase::takeShared(TPlaceShared& r) const
{
    r.GUID = S(txtID->text());
    r.DisplayName = S(txtDisplayName->text());
    r.Name = S(txtName->text());
    r.Alternate = S(txtAlternates->text());
    r.Visualization = S(txtVisualization->text());
    r.RelevantLink = S(txtURL->text());
    r.Tags = S(txtTags->text());
    r.Origin = S(cboOrigin->currentText());
    r.Portrait = portrait->fileName();
    r.ForeColor = cbFore->color();
    r.BackColor = cbBack->color();
    r.Media = media->entries();
}

// Defined here because the header only declares TSettingsEdit, and the unique_ptr needs the
// complete type to delete it.
TElementEditorBase::~TElementEditorBase() = default;

// `remembered_` is built from the copied context, which works because `context_` is declared
// before it in the class. The settings are reached through a pointer in that context, so they must
// outlive the editor.
TElementEditorBase::TElementEditorBase(QWidget* owner, const TElementEditorContext& context,
                                       const TElementEditorSpec& spec)
    : TElementDialog(owner), context_(context), spec_(spec),
      remembered_(std::make_unique<TSettingsEdit>(*context_.Settings))
{
    setObjectName(QLatin1String(spec_.ObjectName));
    ShowWriterTitle(*this, spec_.Untitled);
    resize(900, 620);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* outer = new QVBoxLayout(this);
    lblWelcome = welcomeLine(this, outer,
                             QStringLiteral("Welcome to the %1 Editor.   It look's quite complex, but in reality only "
                                            "three fields are required!\r\nPlease use the selector on the left to "
                                            "navigate.  \r\nRequired fields are in \"Underline\". Press the OK "
                                            "button to save, or Cancel to quit without saving.")
                                 .arg(QLatin1String(spec_.Noun)));
    selectorRow(this, outer, 220, tvSelector, nbSelector);
    connect(tvSelector, &QTreeWidget::itemSelectionChanged, this, &TElementEditorBase::tvSelectorClick);

    QToolButton* tags = nullptr;
    // The converted names are temporaries that die at the end of this statement, so tagRow has to
    // copy them and not keep the pointers. The same holds for the other calls that pass named(...)
    // this way.
    txtTags = tagRow(this, outer, named("txt", "Tags").toLatin1().constData(),
                     named("btn", "Tags").toLatin1().constData(), tags);
    connect(tags, &QToolButton::clicked, this, &TElementEditorBase::txtTagsButtonClick);

    ButtonPanel1 = okCancel(this, outer, btnOK, "ButtonPanel1");
    // A tick needs a running event loop, so none arrives while the derived constructor is still
    // building the pages that the refresh uses.
    tmrUpdate = updateTimer(this, 250, [this] { tmrUpdateTimer(); });
}

// With the prefix "Location", the kind "btn" and the field "IDCopy" give "btnLocationIDCopy".
QString TElementEditorBase::named(const char* kind, const char* field) const
{
    return QLatin1String(kind) + QLatin1String(spec_.Prefix) + QLatin1String(field);
}

QWidget* TElementEditorBase::buildMainPage(const QString& heading)
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    // The same flag chooses this sentence, marks the label of the name field and decides whether
    // OK waits for a name; the three have to agree, or the writer would face a disabled OK with no
    // visible reason.
    const QString required = spec_.RequireName
                                 ? QStringLiteral("The names of the %1; the display name and the name are required.")
                                 : QStringLiteral("The names of the %1; the display name is required.");
    QWidget* page = headedPage(heading, required.arg(QLatin1String(spec_.What)), form, box);
    const auto edit = [&](const char* field, const QString& hint) {
        return lineEdit(page, named("txt", field).toLatin1().constData(), hint);
    };
    QToolButton* copy = nullptr;
    txtID = guidRow(page, form, named("txt", "ID").toLatin1().constData(), named("btn", "IDCopy").toLatin1().constData(),
                    copy);
    connect(copy, &QToolButton::clicked, this, &TElementEditorBase::txtIDButtonClick);
    txtDisplayName = edit("DisplayName", QStringLiteral("The display name, used in reports (Required Field)"));
    form->addRow(fieldLabel(QStringLiteral("Display Name : "), true), txtDisplayName);
    txtName = edit("Name", QStringLiteral("The %1's name (Required Field)").arg(QLatin1String(spec_.What)));
    form->addRow(fieldLabel(QStringLiteral("Name : "), spec_.RequireName), txtName);
    txtAlternates = edit("Alternates", QStringLiteral("A comma seperated list of alternate names the %1 may be known by")
                                           .arg(QLatin1String(spec_.What)));
    form->addRow(fieldLabel(QStringLiteral("Alternate Name(s) : ")), txtAlternates);
    txtVisualization = edit("Visualization", QStringLiteral("Item keyword that best helps you visualize the %1 "
                                                            "(Button is image search)")
                                                 .arg(QLatin1String(spec_.What)));
    QToolButton* search = button(page, named("btn", "Visualization").toLatin1().constData(), QStringLiteral("Search"),
                                 QStringLiteral("Click for Editor"));
    connect(search, &QToolButton::clicked, this, &TElementEditorBase::txtVisualizationButtonClick);
    form->addRow(fieldLabel(QStringLiteral("Visualization : ")), withButtons(txtVisualization, {search}));
    txtURL = edit("URL", QStringLiteral("Enter a website address here that's related, (Use HTTP(s):).  Button "
                                        "launches URL"));
    // A start for a new element; setShared replaces it, even with an empty link.
    txtURL->setText(QStringLiteral("http://"));
    QToolButton* launch = button(page, named("btn", "URL").toLatin1().constData(), QStringLiteral("Go"),
                                 QStringLiteral("Click to Launch"));
    connect(launch, &QToolButton::clicked, this, &TElementEditorBase::txtURLButtonClick);
    form->addRow(fieldLabel(QStringLiteral("Related URL : ")), withButtons(txtURL, {launch}));
    cboOrigin = combo(page, named("cbo", "Origin").toLatin1().constData(), true,
                      QStringLiteral("If applicable the %1 source or origin (Literary etc)").arg(QLatin1String(spec_.What)));
    btnOriginMRUEditor = button(page, "btnOriginMRUEditor", QStringLiteral("..."), QStringLiteral("Edit the list"));
    connect(btnOriginMRUEditor, &QToolButton::clicked, this, &TElementEditorBase::btnOriginMRUEditorClick);
    SetComboEntries(cboOrigin, ReadRemembered(*remembered_, "OriginMRU"));
    // Filling an empty combo makes its first entry current. Clearing the text afterwards keeps a
    // new element from getting an origin that nobody chose.
    cboOrigin->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Origin : ")), withButtons(cboOrigin, {btnOriginMRUEditor}));

    portrait = portraitRow(page, form, context_, spec_.WarningTitle, 200);
    auto* hint = new QLabel(QStringLiteral("Click Image to set, or use buttons, Middle Click to view Full Screen."), page);
    form->addRow(QString(), hint);
    // The stretch takes the spare height, so the rows stay together at the top of the page.
    box->addStretch(1);
    return page;
}

// `memo` refers to the derived editor's own pointer, which is set here, so the editor can use its
// memo only after this call. The page is returned without being added to the notebook; addPage
// does that.
QWidget* TElementEditorBase::buildTextPage(const QString& heading, QPlainTextEdit*& memo, const char* memoName,
                                           const char* barName, const std::string& clearQuestion, const char* suffix)
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(heading, QStringLiteral("Write as much as you like; the tool bar loads and saves text files."),
                               form, box);
    memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(memoName));
    TTextBarSpec spec{barName, "btnNotes", clearQuestion, false};
    spec.openCaption = QStringLiteral("Import existing file...");
    spec.openFilter = "Text Files|*.txt";
    spec.saveCaption = QStringLiteral("Export to...");
    spec.saveFilter = "Text Files|*.txt";
    // Every text page uses the same base name for its buttons, so an editor with two such pages
    // needs a different suffix for each to keep the object names apart.
    spec.suffix = suffix;
    box->addWidget(textToolBar(this, memo, spec));
    // The stretch factor gives the memo all the height that the tool bar leaves.
    box->addWidget(memo, 1);
    return page;
}

QWidget* TElementEditorBase::buildMediaPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Media"),
                               QStringLiteral("Pictures of the %1; double click the picture to see it full screen.")
                                   .arg(QLatin1String(spec_.What)),
                               form, box);
    TMediaPageSpec spec;
    spec.WarningTitle = spec_.WarningTitle;
    spec.ClearQuestion = "This may remove all items, is it okay to continue?";
    spec.DefaultMediaDir = [this] { return context_.DefaultMediaDir; };
    // The project folder is asked for on each call instead of being stored, so the page follows a
    // change made while the editor is open. Calling an empty std::function would throw, hence the
    // test; without one the folder is an empty string.
    spec.ProjectMediaDir = [this] { return context_.ProjectMediaDir ? context_.ProjectMediaDir() : std::string(); };
    media = new TMediaPage(spec, page);
    media->imgViewer->setEnlarge(false);
    box->addWidget(media, 1);
    return page;
}

// The colours set here are those of a new element until setShared replaces them. `form` is handed
// back so that a derived editor can add rows below the two buttons.
QWidget* TElementEditorBase::buildViewStylePage(const char* foreName, const char* backName, QFormLayout*& form)
{
    QWidget* page = headedPage(QStringLiteral("View Style"),
                               QStringLiteral("The colours of the %1's row in its list.").arg(QLatin1String(spec_.What)),
                               form);
    cbFore = new TElementColorButton(page);
    cbFore->setObjectName(QLatin1String(foreName));
    cbFore->setColor(clBlack);
    form->addRow(fieldLabel(QStringLiteral("Foreground Color : ")), cbFore);
    cbBack = new TElementColorButton(page);
    cbBack->setObjectName(QLatin1String(backName));
    cbBack->setColor(clSilver);
    form->addRow(fieldLabel(QStringLiteral("Background Color : ")), cbBack);
    return page;
}

// The stacked widget numbers pages in the order they are added: the first call gets 0, the second
// 1. The nodes refer to pages by that number, so changing the order of the calls would make them
// open the wrong page.
void TElementEditorBase::addPage(QWidget* page, const char* name)
{
    page->setObjectName(QLatin1String(name));
    nbSelector->addWidget(page);
}

QTreeWidgetItem* TElementEditorBase::addNode(const QString& caption, int page, QTreeWidgetItem* parent)
{
    auto* node = parent ? new TListRow(parent) : new TListRow(tvSelector);
    node->setText(0, caption);
    // The page number travels with the node, so the tree may be nested or ordered differently from
    // the pages, and two nodes may open the same page.
    node->setData(0, Qt::UserRole, page);
    return node;
}

// Call this once, after all pages and nodes are in place: it uses the fields and the media page,
// and a second call would connect the fields twice.
void TElementEditorBase::showFirstPage()
{
    // OK follows the required fields at once, not only on the next tick of the timer.
    for (QLineEdit* required : {txtID, txtDisplayName, txtName})
        connect(required, &QLineEdit::textChanged, this, &TElementEditorBase::tmrUpdateTimer);
    tvSelector->expandAll();
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    // Selecting the node already switches to the page stored in it; this makes sure that page 0 is
    // shown even if there is no node or the selection did not change.
    nbSelector->setCurrentIndex(0);
    txtDisplayName->setFocus();
    // Sets OK and the caption before the dialog appears, so a new element with blank fields does
    // not start with OK enabled.
    tmrUpdateTimer();
}

// Without a current node the page in view stays.
void TElementEditorBase::tvSelectorClick()
{
    if (QTreeWidgetItem* node = tvSelector->currentItem())
        nbSelector->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}

// Runs on every tick and on every change of a required field, so it must stay cheap and free of
// side effects. It uses the fields and the media page unchecked, so an editor without a media page
// could not use it.
void TElementEditorBase::tmrUpdateTimer()
{
    // OK stays off while a required field is blank, so the editor never closes on what it cannot keep.
    btnOK->setEnabled(!TrimText(S(txtDisplayName->text())).empty() && !TrimText(S(txtID->text())).empty() &&
                      (!spec_.RequireName || !TrimText(S(txtName->text())).empty()));
    // With the title "Item Editor" and the display name "Lamp" the caption reads "Item Editor ::
    // Lamp"; with no display name it is the title alone. An empty title leaves the caption from
    // the constructor.
    if (!spec_.Title.isEmpty()) {
        QString caption = spec_.Title;
        if (!txtDisplayName->text().isEmpty())
            caption += QStringLiteral(" :: ") + txtDisplayName->text();
        ShowWriterTitle(*this, caption);
    }
    media->UpdateStates();
}

void TElementEditorBase::txtIDButtonClick() { QGuiApplication::clipboard()->setText(txtID->text()); }

void TElementEditorBase::txtURLButtonClick()
{
    if (!txtURL->text().isEmpty())
        LaunchLink(S(txtURL->text()), TLinkSchemes::WebAndMail);
}

void TElementEditorBase::txtVisualizationButtonClick() { OpenImageSearch(S(txtVisualization->text())); }

void TElementEditorBase::txtTagsButtonClick()
{
    const std::string edited = EditTagList(S(txtTags->text()), *context_.Settings);
    // A blank result leaves the tags as they were.
    if (!TrimText(edited).empty())
        txtTags->setText(Q(edited));
}

void TElementEditorBase::btnOriginMRUEditorClick()
{
    EditMRUList(*context_.Settings, "Origin MRU", "OriginMRU");
    // The combo still holds the entries from before the list was edited, so it is filled again.
    SetComboEntries(cboOrigin, ReadRemembered(*remembered_, "OriginMRU"));
}

// Does nothing by default, so an editor without further lists need not override it. An override
// only adds its lists to `settings`; done makes the write.
void TElementEditorBase::rememberLists(TSettingsEdit&) {}

// QDialog's accept and reject both end here, so the lists are remembered after OK and Cancel
// alike. The record itself is not touched: taking it back is left to takeShared.
void TElementEditorBase::done(int result)
{
    remembered_->WriteNumberedList("OriginMRU", WithTyped(ComboEntries(cboOrigin), S(cboOrigin->currentText())));
    // Comes before the write so that one write covers the origins and the derived editor's lists.
    rememberLists(*remembered_);
    // A write that could not be made is said where every write of the settings is.
    remembered_->Write();
    // Comes last because it hides the dialog and announces the result; by then the combo has been
    // read and the lists written.
    QDialog::done(result);
}
