// The character editor's window: its menus, the selector, the twelve pages and its life cycle.
#include "elements/uDLGNewCharacter.h"
#include "core/SettingsEdit.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/AbilityList.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "elements/ImageView.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "elements/ElementLinks.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uWarning.h"
#include "window/WriterText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace editorparts;

namespace {

// Builds the window in which one character is edited. The constructor makes the actions, one page
// widget for each page number and a selector tree whose nodes carry those numbers, then fills the
// lists from the context and the settings. From then on a 250 ms timer recomputes the OK button
// and the title from the fields, so no field has to report its changes for that. Choosing a node
// switches the stacked page and moves the focus. View options, column widths and remembered
// drop-down lists are read through shownSettings_ at the start and written back through it when
// the dialog ends.
const char* const kDialogSection = "CharacterDialog";

// The selector: node caption, parent node (or nullptr), page number.
struct TNode {
    const char* caption;
    // Names the parent by its caption, so it must match the caption of an entry that stands
    // earlier in kNodes. Renaming a parent means changing this text in its children too.
    const char* parent;
    // Index into the stacked pages, not the position in the tree. The nodes can therefore stand in
    // another order than the pages, as Notes (4) does after Abilities (12).
    int page;
};
// A parent has to come before its children, because buildSelector looks for it among the rows
// already made. A child placed too early would find no parent and become a top-level row.
const TNode kNodes[] = {
    {"Character", nullptr, 0},         {"Other Properties", "Character", 2}, {"Relationships", "Character", 3},
    {"Biography", "Character", 5},     {"Physical", nullptr, 1},             {"Phy. Description", "Physical", 11},
    {"Abilities", nullptr, 12},        {"Notes", nullptr, 4},                {"Connections", nullptr, 6},
    {"Media", nullptr, 7},             {"Linked Files", nullptr, 8},         {"View Style", nullptr, 9},
};

// The default widths of the row lists' columns.
const int kConnectionWidths[] = {200, 150, 319, 67};
const int kAttachWidths[] = {736};
// One default for each column of the abilities list, in column order. The length has to agree with
// the count of 4 that readColumnWidths passes, or the read would run past the array.
const int kAbilityWidths[] = {250, 150, 125, 255};

QToolButton* cogButton(QWidget* page, const char* name)
{
    return button(page, name, QStringLiteral("..."), QStringLiteral("Edit the remembered list"));
}

// Shared base of the connection and linked file lists. In-place editing is switched off, so a
// double click is free to start the edit handler instead of opening a cell, and several rows can
// be selected at once.
QTreeWidget* rowList(QWidget* page, const char* name, const QStringList& columns)
{
    auto* lv = new QTreeWidget(page);
    lv->setObjectName(QLatin1String(name));
    lv->setHeaderLabels(columns);
    lv->setRootIsDecorated(false);
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return lv;
}

} // namespace

// Defaulted here rather than inline because deleting the TSettingsEdit held by shownSettings_
// needs its complete type, which this file includes.
TfrmDLGCharacter::~TfrmDLGCharacter() = default;

// Sets the window up in a fixed order: menus, selector, pages, tags, buttons, timer, and last the
// values. The settings pointer in the context is dereferenced at once, so it must not be null. The
// helpers that fill lists expect the widgets to exist, which is why FormCreate comes after all the
// build methods.
TfrmDLGCharacter::TfrmDLGCharacter(QWidget* owner, const TElementEditorContext& context)
    : TElementDialog(owner), context_(context), shownSettings_(std::make_unique<TSettingsEdit>(*context_.Settings))
{
    setObjectName(QStringLiteral("frmDLGCharacter"));
    setWindowTitle(QStringLiteral("Character :: Untitled"));
    // Changing the flags of a visible window hides it, so this is done before the dialog is first
    // shown.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1024, 768);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* outer = new QVBoxLayout(this);
    // Creates both mnuCharacter and tbCharacter, which the next two lines put into the layout, so
    // it has to run before them.
    buildMenus();
    outer->setMenuBar(mnuCharacter);
    outer->addWidget(tbCharacter);
    lblWelcome = welcomeLine(
        this, outer,
        QStringLiteral("Welcome to the Character Editor.   It look's quite complex, but in reality only three fields "
                       "are required!\nPlease use the selector on the left to navigate.  Required fields are in "
                       "\"Underline\". Press the OK button to save, or Cancel to quit without saving."));
    // Supplies tvSelector and nbSelector through its last two arguments. The lines below use both
    // at once, so nothing that touches the tree or the pages may move above this call.
    selectorRow(this, outer, 190, tvSelector, nbSelector);
    tvSelector->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Page numbers are those of the notebook; page 10 is opened by no node.
    QWidget* pages[13] = {buildCharacterPage(),   buildPhysicalPage(),     buildOtherPage(),
                          buildRelationsPage(),   buildNotesPage(),        buildBiographyPage(),
                          buildConnectionsPage(), buildMediaPage(),        buildLinkedFilesPage(),
                          buildViewStylePage(),   new QWidget,             buildPhysicalDescriptionPage(),
                          buildAbilitiesPage()};
    // Object names by page number, in step with the array of pages above. A page inserted in one
    // array has to be inserted at the same place in the other, and the numbers in kNodes and
    // tvSelectorClick have to follow.
    const char* const pageNames[13] = {"pgCharacter",    "Page2",  "pgOtherProperties", "Page4",
                                       "pgNotes",        "pgBiography", "pgConnections", "pgMedia",
                                       "pgLinkedFiles",  "pgViewStyle", "Page11",         "pgPhysicalDescription",
                                       "pgAbilities"};
    // A stacked widget gives each added widget the next index, so the loop order is what makes
    // page number and stack index the same. Adding another widget to nbSelector before this loop
    // would shift them: node 4 would then open page 3.
    for (int i = 0; i < 13; ++i) {
        pages[i]->setObjectName(QLatin1String(pageNames[i]));
        nbSelector->addWidget(pages[i]);
    }
    // Comes after the pages are in place, since a change of selection switches nbSelector to the
    // page number stored in the node.
    buildSelector();

    QToolButton* tagsButton = nullptr;
    txtCharTags = tagRow(this, outer, "txtCharTags", "btnCharTags", tagsButton);
    connect(tagsButton, &QToolButton::clicked, this, &TfrmDLGCharacter::txtCharTagsButtonClick);

    ButtonPanel1 = okCancel(this, outer, btnOK, "ButtonPanel1");
    btnOK->setDefault(true);
    // Starts the regular refresh. The captured this is the dialog, which is also handed over as
    // the first argument.
    tmrUpdate = updateTimer(this, 250, [this] { tmrUpdateTimer(); });

    FormCreate();
    // Runs the refresh once by hand, after FormCreate, so that the OK button and the title are
    // already right when the window appears and do not wait 250 ms for the first tick.
    tmrUpdateTimer();
}

// Creates each action once and then places the same object in the menus and, for some, on the
// toolbar. Disabling an action or changing its shortcut therefore shows in both places. The
// connections follow at the end, when the actions they name exist.
void TfrmDLGCharacter::buildMenus()
{
    mnuCharacter = new QMenuBar(this);
    mnuCharacter->setObjectName(QStringLiteral("mnuCharacter"));
    // Makes an action owned by the dialog. An empty key text leaves the action without a shortcut,
    // and the portable format keeps texts such as "Ctrl+N" independent of the user's language.
    const auto act = [this](const char* name, const QString& caption, const QString& keys) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            a->setShortcut(QKeySequence::fromString(keys, QKeySequence::PortableText));
        // The window's own shortcuts, whichever field has the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        // Attaches the action to the dialog itself as well, so its shortcut has a widget in this
        // window to work from and does not depend on a menu or the toolbar.
        addAction(a);
        return a;
    };
    actFileNew = act("actFileNew", QStringLiteral("&New - Clears"), QStringLiteral("Ctrl+N"));
    actFileOpen = act("actFileOpen", QStringLiteral("&Open"), QStringLiteral("Ctrl+O"));
    actFileSave = act("actFileSave", QStringLiteral("&Save..."), QStringLiteral("Ctrl+S"));
    actFileSaveAs = act("actFileSaveAs", QStringLiteral("Save &As.."), QStringLiteral("F12"));
    actFileExportHTMLCharSheet = act("actFileExportHTMLCharSheet", QStringLiteral("HTML - &Character Sheet"), QString());
    actFileSettings = act("actFileSettings", QStringLiteral("&Settings"), QStringLiteral("F10"));
    actFileExit = act("actFileExit", QStringLiteral("&Exit"), QStringLiteral("Ctrl+F4"));
    actEditCopyGUID = act("actEditCopyGUID", QStringLiteral("&Copy GUID"), QStringLiteral("Ctrl+Shift+C"));
    actEditPasteName = act("actEditPasteName", QStringLiteral("&Paste Name"), QStringLiteral("Ctrl+Shift+V"));
    actToolsNameGenerator = act("actToolsNameGenerator", QStringLiteral("&Name Generator"), QString());
    actToolsNameGenerator->setEnabled(false);
    actHelpContents = act("actHelpContents", QStringLiteral("Help - &Contents"), QStringLiteral("F1"));
    QAction* design01 = act("actHelpLinksCharacterDesign01", QStringLiteral("Character Design"), QString());
    QAction* design02 = act("actHelpLinksCharacterDesign02", QStringLiteral("Character Design Tips"), QString());
    QAction* interview =
        act("actHelpLinksCharacterInterview", QStringLiteral("Character Interview (75 Questions)"), QString());
    actHelpAbout = act("actHelpAbout", QStringLiteral("&About"), QStringLiteral("Ctrl+F1"));

    QMenu* file = mnuCharacter->addMenu(QStringLiteral("&File"));
    file->addActions({actFileNew, actFileOpen, actFileSave, actFileSaveAs});
    file->addSeparator();
    file->addMenu(QStringLiteral("Ex&port"))->addAction(actFileExportHTMLCharSheet);
    file->addSeparator();
    file->addAction(actFileSettings);
    file->addSeparator();
    file->addAction(actFileExit);
    QMenu* edit = mnuCharacter->addMenu(QStringLiteral("&Edit"));
    edit->addActions({actEditCopyGUID, actEditPasteName});
    QMenu* tools = mnuCharacter->addMenu(QStringLiteral("&Tools"));
    tools->addAction(actToolsNameGenerator);
    tools->setEnabled(false);
    QMenu* help = mnuCharacter->addMenu(QStringLiteral("&Help"));
    help->addAction(actHelpContents);
    help->addMenu(QStringLiteral("&Links"))->addActions({design01, design02, interview});
    help->addSeparator();
    help->addAction(actHelpAbout);

    // Uses the action objects of the menus, so settings and help entries that are disabled further
    // down are disabled here too where they appear.
    tbCharacter = new QToolBar(this);
    tbCharacter->setObjectName(QStringLiteral("tbCharacter"));
    tbCharacter->addActions({actFileNew, actFileOpen, actFileSave, actFileSaveAs});
    tbCharacter->addSeparator();
    tbCharacter->addActions({actEditCopyGUID, actEditPasteName});
    tbCharacter->addSeparator();
    tbCharacter->addActions({actHelpContents, actHelpAbout});

    connect(actFileNew, &QAction::triggered, this, &TfrmDLGCharacter::actFileNewExecute);
    connect(actFileOpen, &QAction::triggered, this, &TfrmDLGCharacter::actFileOpenExecute);
    connect(actFileSave, &QAction::triggered, this, &TfrmDLGCharacter::actFileSaveExecute);
    connect(actFileSaveAs, &QAction::triggered, this, &TfrmDLGCharacter::actFileSaveAsExecute);
    connect(actFileExportHTMLCharSheet, &QAction::triggered, this, &TfrmDLGCharacter::actFileExportHTMLCharSheetExecute);
    // Exit acts as OK, whatever OK's state: the caller's own checks apply.
    connect(actFileExit, &QAction::triggered, this, &QDialog::accept);
    connect(actEditCopyGUID, &QAction::triggered, this, &TfrmDLGCharacter::actEditCopyGUIDExecute);
    connect(actEditPasteName, &QAction::triggered, this, &TfrmDLGCharacter::actEditPasteNameExecute);
    // Ties an action to a callback of the caller. An empty callback disables the action and is not
    // connected, because calling an empty std::function throws. The lambda holds its own copy of
    // the function, so assigning another one to the context later does not change what the action
    // runs.
    const auto forward = [this](QAction* a, const std::function<void()>& target) {
        a->setEnabled(static_cast<bool>(target));
        if (target)
            connect(a, &QAction::triggered, this, [target] { target(); });
    };
    forward(actFileSettings, context_.OpenSettings);
    forward(actHelpContents, context_.HelpContents);
    forward(actHelpAbout, context_.HelpAbout);
    // Public encyclopedia articles, which answer for every reader; the questionnaire is the classic
    // set of questions writers put to a character.
    const std::pair<QAction*, const char*> links[] = {
        {design01, "https://en.wikipedia.org/wiki/Characterization"},
        {design02, "https://en.wikipedia.org/wiki/Character_(arts)"},
        {interview, "https://en.wikipedia.org/wiki/Proust_Questionnaire"}};
    // The table is local, but the addresses in it are string literals that live as long as the
    // program. The lambda may therefore keep the plain pointer after this method has returned.
    for (const auto& [a, address] : links)
        connect(a, &QAction::triggered, this, [address] { LaunchLink(address, TLinkSchemes::WebAndMail); });
}

// Creates a drop-down together with the button that edits its stored list, and registers both
// under the settings section. It does not place them in a form: the caller does that, and fetches
// the button from remembered_.back().
QComboBox* TfrmDLGCharacter::rememberedCombo(QWidget* page, const char* name, const char* section, const char* cogName)
{
    QComboBox* c = combo(page, name, true);
    QToolButton* cog = cogButton(page, cogName);
    // The lambda needs the name long after this call, so it gets a string of its own instead of
    // the caller's pointer.
    const std::string s = section;
    connect(cog, &QToolButton::clicked, this, [this, s] { editRemembered(s); });
    // FormCreate fills the drop-downs by walking this list and writeDialogSettings saves them from
    // it. A new section also has to be added to the list of names in writeDialogSettings, or its
    // values would be loaded but not stored.
    remembered_.push_back({section, c, cog});
    return c;
}

// headedPage hands back the form and the outer box through its last arguments, and the rows are
// then added in the order the user sees them. The copy and paste buttons call the same handlers as
// the Edit menu, so each behaves alike from either place.
QWidget* TfrmDLGCharacter::buildCharacterPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Character"),
                               QStringLiteral("The names of the character; only the display name and the first name "
                                              "are required."),
                               form, box);
    txtCharID = guidRow(page, form, "txtCharID", "btnCopyID", btnCopyID);
    connect(btnCopyID, &QToolButton::clicked, this, &TfrmDLGCharacter::actEditCopyGUIDExecute);
    txtCharFirstName = lineEdit(page, "txtCharFirstName", QStringLiteral("The first name (Required Field)"));
    form->addRow(fieldLabel(QStringLiteral("First Name : "), true), txtCharFirstName);
    txtCharMiddleName = lineEdit(page, "txtCharMiddleName");
    form->addRow(fieldLabel(QStringLiteral("Middle Name(s) : ")), txtCharMiddleName);
    txtCharLastName = lineEdit(page, "txtCharLastName");
    form->addRow(fieldLabel(QStringLiteral("Last Name : ")), txtCharLastName);
    txtCharNickname = lineEdit(page, "txtCharNickname");
    form->addRow(fieldLabel(QStringLiteral("Nickname : ")), txtCharNickname);
    txtCharAlternates = lineEdit(page, "txtCharAlternates",
                                 QStringLiteral("A comma seperated list of alternate names the character may be known by"));
    form->addRow(fieldLabel(QStringLiteral("Alternate Name(s) : ")), txtCharAlternates);
    cboCharPrefix = rememberedCombo(page, "cboCharPrefix", "PrefixMRU", "btnPrefixMRU");
    // remembered_.back() is the entry the previous line has just registered. Another
    // rememberedCombo call between the two would put the wrong edit button beside this box.
    form->addRow(fieldLabel(QStringLiteral("Prefix : ")), withButtons(cboCharPrefix, {remembered_.back().cog}));
    cboCharSuffix = rememberedCombo(page, "cboCharSuffix", "SuffixMRU", "btnOriginMRUEditor8");
    form->addRow(fieldLabel(QStringLiteral("Suffix : ")), withButtons(cboCharSuffix, {remembered_.back().cog}));
    txtCharDisplayName = lineEdit(page, "txtCharDisplayName",
                                  QStringLiteral("The display name, used in reports (Required Field)"));
    form->addRow(fieldLabel(QStringLiteral("Display Name : "), true), txtCharDisplayName);
    btnPasteName = new QPushButton(QStringLiteral("&Paste Name"), page);
    btnPasteName->setObjectName(QStringLiteral("btnPasteName"));
    // A push button in a dialog is auto-default, so it would take over the Enter key from OK while
    // it has the focus. This keeps OK the default.
    btnPasteName->setAutoDefault(false);
    connect(btnPasteName, &QPushButton::clicked, this, &TfrmDLGCharacter::actEditPasteNameExecute);
    form->addRow(QString(), btnPasteName);

    portrait = portraitRow(page, form, context_, "Quillaro :: Character Editor", 260);
    box->addStretch(1);
    return page;
}

QWidget* TfrmDLGCharacter::buildPhysicalPage()
{
    QFormLayout* form = nullptr;
    QWidget* page = headedPage(QStringLiteral("Physical"),
                               QStringLiteral("How the character looks; the drop-downs remember what you type."), form);
    // Creates the drop-down and takes its edit button from the end of remembered_ straight away,
    // so the pair stays together however the rows below are ordered.
    const auto row = [&](const char* label, const char* name, const char* section, const char* cog) {
        QComboBox* c = rememberedCombo(page, name, section, cog);
        form->addRow(fieldLabel(QLatin1String(label)), withButtons(c, {remembered_.back().cog}));
        return c;
    };
    cboCharGender = row("Gender : ", "cboCharGender", "GenderMRU", "btnGenderMRU");
    cboCharEyeColor = row("Eye Color : ", "cboCharEyeColor", "EyeColorMRU", "btnEyeColorMRU");
    cboCharHairColor = row("Hair Color : ", "cboCharHairColor", "HairColorMRU", "btnHairColorMRU");
    cboCharComplexion = row("Complexion : ", "cboCharComplexion", "ComplexionMRU", "btnComplexionMRU");
    // A drop-down like its neighbours in spite of the txt prefix, as is txtCharAncestry below. Its
    // value is the current text of a combo box, not that of a line edit.
    txtCharRace = row("Race : ", "txtCharRace", "RaceMRU", "btnRaceMRU");
    cboCharGenus = row("Genus : ", "cboCharGenus", "GenusMRU", "btnGenusMRU");
    txtCharVisualization = lineEdit(page, "txtCharVisualization",
                                    QStringLiteral("Actor or actress that best helps you visualize the character "
                                                   "(Button is image search)"));
    QToolButton* search = button(page, "btnCharVisualization", QStringLiteral("Search"), QStringLiteral("Image search"));
    connect(search, &QToolButton::clicked, this, &TfrmDLGCharacter::txtCharVisualizationButtonClick);
    form->addRow(fieldLabel(QStringLiteral("Visualization : ")), withButtons(txtCharVisualization, {search}));
    cboCharBreed = row("Breed : ", "cboCharBreed", "BreedMRU", "btnBreedMRU");
    txtCharAncestry = row("Ancestry : ", "txtCharAncestry", "AncestryMRU", "btnAncestryMRU");
    cboCharSkinColor = row("Skin Color : ", "cboCharSkinColor", "SkinColorMRU", "btnSkinColorMRU");
    return page;
}

// Fills its choice boxes from fixed name lists and adds the two dates, the age and the link. The
// handler for the type box is connected last, once the boxes have their entries.
QWidget* TfrmDLGCharacter::buildOtherPage()
{
    QFormLayout* form = nullptr;
    QWidget* page = headedPage(QStringLiteral("Other Properties"),
                               QStringLiteral("The character's role in the story, dates and links."), form);
    cboCharType = combo(page, "cboCharType", false);
    // The entries go in by the order of CharacterTypeNames(), so an index in this box is a
    // position in that list. The importance, archetype and sub-type boxes below are filled the
    // same way.
    for (const std::string& n : CharacterTypeNames())
        cboCharType->addItem(Q(n));
    btnTypeHelp = button(page, "btnTypeHelp", QStringLiteral("?"), QStringLiteral("Type Brief Help"));
    connect(btnTypeHelp, &QToolButton::clicked, this, &TfrmDLGCharacter::btnTypeHelpClick);
    form->addRow(fieldLabel(QStringLiteral("Type : ")), withButtons(cboCharType, {btnTypeHelp}));
    cboCharImportance = combo(page, "cboCharImportance", false);
    for (const std::string& n : CharacterImportanceNames())
        cboCharImportance->addItem(Q(n));
    form->addRow(fieldLabel(QStringLiteral("Importance : ")), cboCharImportance);
    cboCharOrigin = rememberedCombo(page, "cboCharOrigin", "OriginMRU", "btnOriginMRUEditor");
    form->addRow(fieldLabel(QStringLiteral("Origin : ")), withButtons(cboCharOrigin, {remembered_.back().cog}));
    // Builds a date row whose two buttons are the user's ways to change it. The number goes to
    // btnDateClick and tells the rows apart: 0 is the birth, 1 the death. The clear button's
    // object name is derived from the other one, so "btnCharDOB" gives "btnCharDOBClear".
    const auto dateRow = [&](const char* label, const char* name, const char* buttonName, int which) {
        QLineEdit* e = lineEdit(page, name, QStringLiteral("Use the button to choose the date"));
        // Blocks typing, so the text comes from the date button or from code and not from free
        // input in some other format.
        e->setReadOnly(true);
        QToolButton* b = button(page, buttonName, QStringLiteral("..."), QStringLiteral("Choose the date"));
        connect(b, &QToolButton::clicked, this, [this, which] { btnDateClick(which); });
        // A date the story does not know (a living character's death) is left empty.
        QToolButton* clear = button(page, (QByteArray(buttonName) + "Clear").constData(), QStringLiteral("Clear"),
                                    QStringLiteral("No date"));
        // Read-only stops the user's typing but not clear(), so this still empties the field.
        connect(clear, &QToolButton::clicked, e, &QLineEdit::clear);
        form->addRow(fieldLabel(QLatin1String(label)), withButtons(e, {b, clear}));
        return e;
    };
    deCharDOB = dateRow("Date of Birth : ", "deCharDOB", "btnCharDOB", 0);
    deCharDOE = dateRow("Date of Death : ", "deCharDOE", "btnCharDOE", 1);
    seCharAge = new QSpinBox(page);
    seCharAge->setObjectName(QStringLiteral("seCharAge"));
    // A spin box forces its value into the range, so an age of 130 set from code would be held as
    // 100, and -5 as 0.
    seCharAge->setRange(0, 100);
    btnCalcAge = new QPushButton(QStringLiteral("Calculate"), page);
    btnCalcAge->setObjectName(QStringLiteral("btnCalcAge"));
    btnCalcAge->setAutoDefault(false);
    connect(btnCalcAge, &QPushButton::clicked, this, &TfrmDLGCharacter::btnCalcAgeClick);
    form->addRow(fieldLabel(QStringLiteral("Age : ")), withButtons(seCharAge, {btnCalcAge}));
    txtCharURL = lineEdit(page, "txtCharURL",
                          QStringLiteral("Enter a website address here that's related, (Use HTTP(s):).  Button "
                                         "launches URL"));
    // The field starts with this prefix, so an untouched field is not empty. Code that asks
    // whether an address was given has to allow for it.
    txtCharURL->setText(QStringLiteral("http://"));
    QToolButton* launch = button(page, "btnCharURL", QStringLiteral("Go"), QStringLiteral("Click to Launch"));
    connect(launch, &QToolButton::clicked, this, &TfrmDLGCharacter::txtCharURLButtonClick);
    form->addRow(fieldLabel(QStringLiteral("Related URL : ")), withButtons(txtCharURL, {launch}));
    cboCharArchetype = combo(page, "cboCharArchetype", false);
    for (const std::string& n : CharacterArchetypeNames())
        cboCharArchetype->addItem(Q(n));
    form->addRow(fieldLabel(QStringLiteral("Archetype : ")), cboCharArchetype);
    cboCharSubType = combo(page, "cboCharSubType", false);
    for (const std::string& n : CharacterSubTypeNames())
        cboCharSubType->addItem(Q(n));
    btnSubTypeHelp = button(page, "btnSubTypeHelp", QStringLiteral("?"), QStringLiteral("Sub-Type Brief Help"));
    connect(btnSubTypeHelp, &QToolButton::clicked, this, &TfrmDLGCharacter::btnSubTypeHelpClick);
    form->addRow(fieldLabel(QStringLiteral("Sub-Type : ")), withButtons(cboCharSubType, {btnSubTypeHelp}));
    // Connected after the boxes are filled on purpose. The first entry added to an empty box moves
    // its index from -1 to 0 and would call the handler while later widgets of this page were not
    // yet made.
    connect(cboCharType, &QComboBox::currentIndexChanged, this, &TfrmDLGCharacter::cboCharTypeChange);
    // One direct call brings the page into line with the type selected at the start, since the
    // signal for it has already gone by.
    cboCharTypeChange();
    return page;
}

// Creates the boxes empty; FormCreate puts the characters, organisations and locations in.
// offerFullNames can later replace the entries of the mother, father, spouse and partner boxes.
QWidget* TfrmDLGCharacter::buildRelationsPage()
{
    QFormLayout* form = nullptr;
    QWidget* page = headedPage(QStringLiteral("Relationships"),
                               QStringLiteral("Family and ties; pick the work's characters or type any name."), form);
    cboCharMother = combo(page, "cboCharMother", true);
    form->addRow(fieldLabel(QStringLiteral("Mother : ")), cboCharMother);
    cboCharFather = combo(page, "cboCharFather", true);
    form->addRow(fieldLabel(QStringLiteral("Father : ")), cboCharFather);
    cboCharSpouse = combo(page, "cboCharSpouse", true);
    form->addRow(fieldLabel(QStringLiteral("Spouse (If Applicable) : ")), cboCharSpouse);
    txtCharSiblings = combo(page, "txtCharSiblings", true, QStringLiteral("Comma seperated names"));
    form->addRow(fieldLabel(QStringLiteral("Siblings : ")), txtCharSiblings);
    cboCharPartner = combo(page, "cboCharPartner", true);
    form->addRow(fieldLabel(QStringLiteral("Primary Partner : ")), cboCharPartner);
    cboCharRelationship = rememberedCombo(page, "cboCharRelationship", "RelationshipMRU", "btnRelationshipStatusMRU");
    form->addRow(fieldLabel(QStringLiteral("Relationship Status : ")),
                 withButtons(cboCharRelationship, {remembered_.back().cog}));
    cboCharAssociation = combo(page, "cboCharAssociation", true);
    form->addRow(fieldLabel(QStringLiteral("Association : ")), cboCharAssociation);
    cboPrimaryLocation = combo(page, "cboPrimaryLocation", false);
    form->addRow(fieldLabel(QStringLiteral("Primary Location : ")), cboPrimaryLocation);
    // Hidden companion of cboPrimaryLocation: entry i holds the GUID of the location named in
    // entry i there. The link below works one way, so code has to select in cboPrimaryLocation;
    // moving the index here would leave the visible name behind.
    cboPLGUID = combo(page, "cboPLGUID", false);
    cboPLGUID->setVisible(false);
    connect(cboPrimaryLocation, &QComboBox::currentIndexChanged, this,
            [this](int i) { cboPLGUID->setCurrentIndex(i); });
    return page;
}

QWidget* TfrmDLGCharacter::buildNotesPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Notes"), QStringLiteral("Anything worth keeping about the character."),
                               form, box);
    memCharNotes = new QPlainTextEdit(page);
    memCharNotes->setObjectName(QStringLiteral("memCharNotes"));
    // The tool bar is given the text field it works on, so the field is created first although it
    // stands below the bar in the layout.
    box->addWidget(textToolBar(this, memCharNotes, {"tbNotes", "btnNotes", "Okay to clear notes text?", false}));
    box->addWidget(memCharNotes, 1);
    return page;
}

QWidget* TfrmDLGCharacter::buildBiographyPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Biography"),
                               QStringLiteral("What drives the character, their favourites and their story so far."),
                               form, box);
    const auto row = [&](const char* label, const char* name) {
        QLineEdit* e = lineEdit(page, name);
        form->addRow(fieldLabel(QLatin1String(label)), e);
        return e;
    };
    txtCharCatchPhrase = row("Catch Phrase : ", "txtCharCatchPhrase");
    txtCharMotivation = row("Major Motivation : ", "txtCharMotivation");
    txtCharGoal = row("Goal In Life : ", "txtCharGoal");
    txtCharFavFood = row("Favourite Food : ", "txtCharFavFood");
    txtCharFavDrink = row("Favourite Drink : ", "txtCharFavDrink");
    txtCharFavColor = row("Favourite Color : ", "txtCharFavColor");
    memCharBio = new QPlainTextEdit(page);
    memCharBio->setObjectName(QStringLiteral("memCharBio"));
    box->addWidget(fieldLabel(QStringLiteral("Biography : ")));
    box->addWidget(textToolBar(this, memCharBio, {"tbBio", "btnBio", "Okay to clear biography text?", false}));
    box->addWidget(memCharBio, 1);
    return page;
}

QWidget* TfrmDLGCharacter::buildConnectionsPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Connections"),
                               QStringLiteral("How this character is tied to the other characters of the work."), form,
                               box);
    tbConnections = new QToolBar(page);
    tbConnections->setObjectName(QStringLiteral("tbConnections"));
    // Makes a button and ties it to a handler of the dialog passed as a member pointer. The
    // handlers take no arguments, so Qt drops the checked flag that clicked carries.
    const auto add = [&](const char* name, const QString& text, void (TfrmDLGCharacter::*handler)()) {
        QToolButton* b = button(tbConnections, name, text, text);
        tbConnections->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
    };
    add("btnConnectionAdd", QStringLiteral("Add"), &TfrmDLGCharacter::btnConnectionAddClick);
    add("btnConnectionEdit", QStringLiteral("Edit"), &TfrmDLGCharacter::btnConnectionEditClick);
    add("btnConnectionDelete", QStringLiteral("Delete"), &TfrmDLGCharacter::btnConnectionDeleteClick);
    box->addWidget(tbConnections);
    lvConnections = rowList(page, "lvConnections", {QStringLiteral("Display Name"), QStringLiteral("Type"),
                                                    QStringLiteral("Note"), QStringLiteral("ID")});
    // With sorting on, a row moves as soon as its text in the sorted column is set or changed.
    // Code that fills or edits rows should hold on to the item, as a row number may mean another
    // row one statement later.
    lvConnections->setSortingEnabled(true);
    lvConnections->sortByColumn(0, Qt::AscendingOrder);
    lvConnections->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    // The signal's item and column are dropped because the handler takes none, so it has to find
    // the row to edit by itself, just as when the Edit button calls it.
    connect(lvConnections, &QTreeWidget::itemDoubleClicked, this, &TfrmDLGCharacter::btnConnectionEditClick);
    box->addWidget(lvConnections, 1);
    return page;
}

// Describes the media page in a spec, creates it and links its two view options to the image
// viewer. The folders are passed as functions, so they are looked up when the page asks for them
// and not when it is built.
QWidget* TfrmDLGCharacter::buildMediaPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Media"), QStringLiteral("Pictures that show the character."), form, box);
    TMediaPageSpec spec;
    spec.WarningTitle = "Quillaro :: Character Editor";
    spec.ClearQuestion = "Okay to clear linked media list?";
    spec.ClearOnlyOnYes = true;
    spec.ViewerOptions = true;
    spec.DefaultMediaDir = [this] { return context_.DefaultMediaDir; };
    // The caller may leave this callback empty. Calling it then would throw, so an empty text is
    // returned instead.
    spec.ProjectMediaDir = [this] { return context_.ProjectMediaDir ? context_.ProjectMediaDir() : std::string(); };
    media = new TMediaPage(spec, page);
    // toggled is sent when the state changes, not when the same state is set again. FormCreate
    // therefore also sets the viewer directly after loading the options.
    connect(media->actMediaResizeToFit, &QAction::toggled, this, [this](bool on) {
        media->imgViewer->setResizeToFit(on);
    });
    connect(media->actMediaCenterImage, &QAction::toggled, this, [this](bool on) {
        media->imgViewer->setCenter(on);
    });
    box->addWidget(media, 1);
    return page;
}

QWidget* TfrmDLGCharacter::buildLinkedFilesPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Linked Files"),
                               QStringLiteral("Documents that belong to the character; they open in their viewers."),
                               form, box);
    tbLinkedFiles = new QToolBar(page);
    tbLinkedFiles->setObjectName(QStringLiteral("tbLinkedFiles"));
    const auto add = [&](const char* name, const QString& text, void (TfrmDLGCharacter::*handler)()) {
        QToolButton* b = button(tbLinkedFiles, name, text, text);
        tbLinkedFiles->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
    };
    add("btnAttachAdd", QStringLiteral("Add"), &TfrmDLGCharacter::btnAttachAddClick);
    add("btnAttachEdit", QStringLiteral("Edit"), &TfrmDLGCharacter::btnAttachEditClick);
    add("btnAttachDelete", QStringLiteral("Delete"), &TfrmDLGCharacter::btnAttachDeleteClick);
    add("btnAttachCheck", QStringLiteral("Check"), &TfrmDLGCharacter::btnAttachCheckClick);
    add("btnAttachClear", QStringLiteral("Clear"), &TfrmDLGCharacter::btnAttachClearClick);
    add("btnAttachExecute", QStringLiteral("Open"), &TfrmDLGCharacter::btnAttachExecuteClick);
    box->addWidget(tbLinkedFiles);
    lvAttach = rowList(page, "lvAttach", {QStringLiteral("Filename")});
    // Header clicks do nothing here, and sorting is not enabled for this list, unlike the
    // connections. The files keep the order in which they are put in.
    lvAttach->header()->setSectionsClickable(false);
    connect(lvAttach, &QTreeWidget::itemDoubleClicked, this, &TfrmDLGCharacter::btnAttachEditClick);
    box->addWidget(lvAttach, 1);
    return page;
}

QWidget* TfrmDLGCharacter::buildViewStylePage()
{
    QFormLayout* form = nullptr;
    QWidget* page = headedPage(QStringLiteral("View Style"),
                               QStringLiteral("The colours of the character's row in the characters list."), form);
    cbCharFore = new TElementColorButton(page);
    cbCharFore->setObjectName(QStringLiteral("cbCharFore"));
    // Starting colours of a character for whom none were set: this one for the text and silver for
    // the background.
    cbCharFore->setColor(clWindowText);
    form->addRow(fieldLabel(QStringLiteral("Foreground Color : ")), cbCharFore);
    cbCharBack = new TElementColorButton(page);
    cbCharBack->setObjectName(QStringLiteral("cbCharBack"));
    cbCharBack->setColor(clSilver);
    form->addRow(fieldLabel(QStringLiteral("Background Color : ")), cbCharBack);
    lvCharFlag = flagList(page, "lvCharFlag");
    lvCharFlag->setMinimumHeight(220);
    form->addRow(fieldLabel(QStringLiteral("Flag : ")), lvCharFlag);
    return page;
}

QWidget* TfrmDLGCharacter::buildPhysicalDescriptionPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Physical Description"),
                               QStringLiteral("The character's appearance in your own words."), form, box);
    memCharPhysicalDesc = new QPlainTextEdit(page);
    memCharPhysicalDesc->setObjectName(QStringLiteral("memCharPhysicalDesc"));
    box->addWidget(textToolBar(this, memCharPhysicalDesc,
                               {"tbPhysical", "btnPhys",
                                "This will clear the \"Physical Description Text\", okay to continue?", true}));
    box->addWidget(memCharPhysicalDesc, 1);
    return page;
}

QWidget* TfrmDLGCharacter::buildAbilitiesPage()
{
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(QStringLiteral("Abilities"),
                               QStringLiteral("Skills and powers, with their type and strength."), form, box);
    TAbilityListSpec spec;
    // The abilities list receives the settings object itself and not shownSettings_, so its use of
    // the settings does not pass through this dialog's own edit.
    spec.Settings = context_.Settings;
    spec.SortedByName = true;
    spec.SheetButton = "btnAbilitiesExport";
    abilities = new TAbilityList(spec, page);
    // The button on this page and the Export menu entry run the same handler, so a change to the
    // export reaches both.
    connect(abilities->btnSheet, &QToolButton::clicked, this, &TfrmDLGCharacter::actFileExportHTMLCharSheetExecute);
    box->addWidget(abilities, 1);
    return page;
}

// Turns kNodes into tree rows in one pass. "Physical" has no parent and becomes a top-level row;
// "Phy. Description" then finds it among the rows made and goes beneath it.
void TfrmDLGCharacter::buildSelector()
{
    std::vector<std::pair<const char*, QTreeWidgetItem*>> made;
    for (const TNode& n : kNodes) {
        QTreeWidgetItem* parent = nullptr;
        // The search does not stop at the first hit, so with two equal captions the later row
        // would become the parent. Captions used as parents should stay unique.
        for (const auto& [caption, item] : made)
            if (n.parent && std::string(caption) == n.parent)
                parent = item;
        auto* item = parent ? new TListRow(parent) : new TListRow(tvSelector);
        item->setText(0, QLatin1String(n.caption));
        // The page number travels with the row in its user data. tvSelectorClick reads it from
        // there, so the caption can be changed without affecting which page opens.
        item->setData(0, Qt::UserRole, n.page);
        made.emplace_back(n.caption, item);
    }
    tvSelector->expandAll();
    // Connected after the rows are in, so that filling the tree cannot switch pages.
    connect(tvSelector, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGCharacter::tvSelectorClick);
}

// Loads the starting values once, at the end of construction: remembered lists, names from the
// context, view options and column widths. It ends by selecting the first node and its page.
// Reading goes through shownSettings_, the same object writeDialogSettings later writes through.
void TfrmDLGCharacter::FormCreate()
{
    FirstShow = true;
    TSettingsEdit& settings = *shownSettings_;
    for (const TRemembered& r : remembered_) {
        TStrings list;
        settings.ReadNumberedList(r.section, list);
        SetComboEntries(r.combo, DistinctNoCase(list));
    }
    // A combo box has no sort method of its own, so its model is sorted. This is done for the
    // relationship list alone; the other remembered lists appear in the order they were read.
    cboCharRelationship->model()->sort(0);

    TStrings organisations;
    for (const TElementRef& o : context_.Organizations)
        organisations.push_back(o.DisplayName);
    SetComboEntries(cboCharAssociation, SortedNoCase(organisations));
    TStrings characters;
    for (const TElementRef& c : context_.Characters)
        characters.push_back(c.DisplayName);
    // These five boxes start with display names in the order of the context. The organisations
    // above are sorted first.
    for (QComboBox* c : {txtCharSiblings, cboCharMother, cboCharFather, cboCharSpouse, cboCharPartner})
        SetComboEntries(c, characters);
    cboPLGUID->clear();
    cboPrimaryLocation->clear();
    // The GUID is added before the name because adding the first name selects it, and the linked
    // handler then sets the same index in cboPLGUID. In this order the entry it needs is already
    // there.
    for (const TElementRef& l : context_.Locations) {
        cboPLGUID->addItem(Q(l.GUID));
        cboPrimaryLocation->addItem(Q(l.DisplayName));
    }
    // Undoes the automatic selection of the first location, so a new character has none. The
    // change signal carries -1 to cboPLGUID as well.
    cboPrimaryLocation->setCurrentIndex(-1);

    media->actMediaResizeToFit->setChecked(settings.ReadBool(kDialogSection, "ResizeToFit", true));
    media->actMediaCenterImage->setChecked(settings.ReadBool(kDialogSection, "ImageCenter", true));
    // Sets the viewer explicitly. If a stored option equals the action's present state, setChecked
    // sends no signal and the viewer would keep its own default.
    media->imgViewer->setResizeToFit(media->actMediaResizeToFit->isChecked());
    media->imgViewer->setCenter(media->actMediaCenterImage->isChecked());
    readColumnWidths();

    // Selecting the row can already run tvSelectorClick through the selection signal. The next
    // line sets the page in its own right, so the start does not depend on that.
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    nbSelector->setCurrentIndex(0);
    txtCharDisplayName->setFocus();
}

// Replaces the display names offered by the family boxes with the characters' full Name values.
// The partner box follows only if asked, and the siblings box keeps its display names in either
// case.
void TfrmDLGCharacter::offerFullNames(bool partnerToo)
{
    TStrings names;
    for (const TElementRef& c : context_.Characters)
        names.push_back(c.Name);
    for (QComboBox* c : {cboCharMother, cboCharFather, cboCharSpouse})
        SetComboEntries(c, names);
    if (partnerToo)
        SetComboEntries(cboCharPartner, names);
}

// The key is the list's prefix and the column number: "ConnectionCol2" holds the third connection
// column and falls back to 319 if nothing is stored. The count passed may not exceed the length of
// the array of defaults.
void TfrmDLGCharacter::readColumnWidths()
{
    TSettingsEdit& settings = *shownSettings_;
    const auto read = [&](QTreeWidget* lv, const char* key, const int* widths, int count) {
        for (int c = 0; c < count; ++c)
            lv->setColumnWidth(c, settings.ReadInteger(kDialogSection, key + std::to_string(c), widths[c]));
    };
    read(lvConnections, "ConnectionCol", kConnectionWidths, 4);
    read(lvAttach, "AttachCol", kAttachWidths, 1);
    read(abilities->lvAbilities, "AbilitiesCol", kAbilityWidths, 4);
}

// Counterpart of readColumnWidths and of the loading in FormCreate. Keys and column counts have to
// be the same here and there, or a width would be saved under a name that is not read again. The
// changes are collected in shownSettings_ and go out with the one Write at the end.
void TfrmDLGCharacter::writeDialogSettings()
{
    TSettingsEdit& settings = *shownSettings_;
    settings.WriteBool(kDialogSection, "ResizeToFit", media->actMediaResizeToFit->isChecked());
    settings.WriteBool(kDialogSection, "ImageCenter", media->actMediaCenterImage->isChecked());
    const auto write = [&](QTreeWidget* lv, const char* key, int count) {
        for (int c = 0; c < count; ++c)
            settings.WriteInteger(kDialogSection, key + std::to_string(c), lv->columnWidth(c));
    };
    write(lvConnections, "ConnectionCol", 4);
    write(lvAttach, "AttachCol", 1);
    write(abilities->lvAbilities, "AbilitiesCol", 4);
    // The typed values of the remembered drop-downs, each list stored sorted.
    for (const char* section : {"GenderMRU", "RelationshipMRU", "OriginMRU", "SkinColorMRU", "GenusMRU", "EyeColorMRU",
                                "HairColorMRU", "ComplexionMRU", "AncestryMRU", "RaceMRU", "PrefixMRU", "SuffixMRU",
                                "BreedMRU"}) {
        // Finds the drop-down that belongs to the section. A name with no registered drop-down is
        // passed over, so nothing is written for it and its stored list is not replaced by an
        // empty one.
        for (const TRemembered& r : remembered_) {
            if (std::string(r.section) != section)
                continue;
            // Works from the inside out: the entries of the box, the text now in it, doubles
            // removed without regard to case, then sorted. With "Blue" and "Green" listed and
            // "Amber" typed, the stored list is Amber, Blue, Green.
            const TStrings list = SortedNoCase(DistinctNoCase(WithTyped(ComboEntries(r.combo), S(r.combo->currentText()))));
            settings.WriteNumberedList(section, list);
        }
    }
    // A write that could not be made is said where every write of the settings is.
    settings.Write();
}

// QDialog sends both accept and reject through here, so column widths and typed values are kept
// after Cancel too. They are saved first, while the dialog is still open and before the caller
// learns the result.
void TfrmDLGCharacter::done(int result)
{
    writeDialogSettings();
    QDialog::done(result);
}

// Repeats the focus request of FormCreate, which was made before the window was visible. The flag
// limits it to the first showing, so when the window is hidden and shown again the focus is not
// pulled away from the field in use.
void TfrmDLGCharacter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShow) {
        FirstShow = false;
        txtCharDisplayName->setFocus();
    }
}

void TfrmDLGCharacter::tvSelectorClick()
{
    QTreeWidgetItem* node = tvSelector->currentItem();
    // The selection can change without leaving a current row, for example when the tree is
    // emptied. The page then stays as it is.
    if (!node)
        return;
    const int page = node->data(0, Qt::UserRole).toInt();
    nbSelector->setCurrentIndex(page);
    // Lets the new page be laid out and shown before a field on it is given the focus. Other
    // waiting events, such as the update timer's, run here as well.
    QApplication::processEvents();
    QWidget* first = nullptr;
    // Chooses the field that gets the focus, by page number. Pages 7, 9, 10 and 12 are not listed,
    // so first stays null for them and the focus is not moved from here.
    switch (page) {
    case 0: first = txtCharDisplayName; break;
    case 1: first = cboCharGender; break;
    case 2: first = cboCharType; break;
    case 3: first = cboCharMother; break;
    case 4: first = memCharNotes; break;
    case 5: first = txtCharCatchPhrase; break;
    case 6: first = lvConnections; break;
    case 8: first = lvAttach; break;
    case 11: first = memCharPhysicalDesc; break;
    default: break;
    }
    if (first)
        first->setFocus();
}

// Derives the OK button, the title and the media page's states from the present contents of the
// fields. It keeps nothing between calls, so it may be called at any time once the pages exist,
// and text set by code is noticed as well as typing.
void TfrmDLGCharacter::tmrUpdateTimer()
{
    // The three texts are trimmed before the test, so a name made of blanks counts as missing. The
    // ID is required along with the display name and first name.
    btnOK->setEnabled(!TrimText(S(txtCharDisplayName->text())).empty() && !TrimText(S(txtCharID->text())).empty() &&
                      !TrimText(S(txtCharFirstName->text())).empty());
    QString caption = QStringLiteral("Character Editor");
    if (!CharacterFileName.empty())
        caption += QStringLiteral(" :: [") + QFileInfo(Q(CharacterFileName)).fileName() + QLatin1Char(']');
    // Middle and last name are added only when there is a first name. With the file anna.xml,
    // first name Anna, no middle name and last name Berg the caption is "Character Editor ::
    // [anna.xml] :: Anna Berg"; without a first name it ends after the file.
    if (!txtCharFirstName->text().isEmpty()) {
        caption += QStringLiteral(" :: ") + txtCharFirstName->text();
        if (!txtCharMiddleName->text().isEmpty())
            caption += QLatin1Char(' ') + txtCharMiddleName->text();
        if (!txtCharLastName->text().isEmpty())
            caption += QLatin1Char(' ') + txtCharLastName->text();
    }
    ShowWriterTitle(*this, caption);
    media->UpdateStates();
}
