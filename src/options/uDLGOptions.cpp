// The options dialog's frame: window, page tree, notebook and the pages that hold plain settings.
#include "options/uDLGOptions.h"
#include "options/OptionsPublisherPage.h"
#include "options/OptionsDictionaryPage.h"
#include "options/FontDropDown.h"
#include "options/OptionsQuickCorrectPage.h"
#include "options/OptionsRecentListsPage.h"
#include "options/OptionsWidgets.h"

#include "core/FileRoutines.h"
#include "core/SettingsEdit.h"
#include "platform/Str.h"
#include "window/WriterRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

using namespace optionsui;

namespace {

// One node of the page tree. `page` is the index of the notebook page that a click opens and
// `level` the depth, 0 at the top. Captions and order are independent of the pages' own headers
// and numbers.
struct TTreeNode {
    const char* caption;
    int image;
    int page;
    int level;
};

// Display order; the level says which node a node hangs under.
constexpr TTreeNode kTree[] = {
    {"General", 0, 0, 0},          {"Defaults", 4, 3, 1},          {"Files/Folders", 7, 6, 1},
    {"File Security", 14, 13, 1},  {"FTP Defaults", 18, 17, 2},    {"Export Options", 16, 15, 1},
    {"Tag Options", 19, 18, 2},    {"Focused Writing Mode", 17, 16, 1}, {"MRU's and List's", 2, 7, 0},
    {"Editor", 1, 1, 0},           {"Chapter Styles", 13, 12, 0},  {"Black Box", 9, 8, 0},
    {"Quick Correct", 3, 2, 0},    {"Macros", 10, 9, 0},           {"Dictionary", 5, 4, 0},
    {"Publisher Manager", 15, 14, 0}, {"Poking", 12, 11, 0},       {"Global Tag Cloud", 11, 10, 0},
};

} // namespace

// Builds the frame, adds the empty pages, then makes the tree and the controls of each page, and
// sets the starting state last. The order matters: the build functions fetch their page and layout
// by page number, and FormCreate looks up controls by name.
TfrmDLGOptions::TfrmDLGOptions(TBigIniFile& settings, std::string blackBoxDir, QWidget* parent)
    : QDialog(parent), settings_(settings), histories_(std::make_unique<TSettingsEdit>(settings)),
      blackBoxDir_(std::move(blackBoxDir))
{
    setObjectName(QStringLiteral("frmDLGOptions"));
    setWindowTitle(QStringLiteral("Quillaro :: Options"));
    // setWindowFlags replaces the whole set, so the title and the close button have to be named
    // along with the maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The designed size is a wish: on a small screen the dialog opens smaller, its OK and Cancel
    // in sight, and the author can shrink it to what its pages need.
    resize(1024, 768);
    setStyleSheet(QStringLiteral("TfrmDLGOptions { background: white; }"));

    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    tvOptions = new QTreeWidget(this);
    tvOptions->setObjectName(QStringLiteral("tvOptions"));
    tvOptions->setFixedWidth(240);
    tvOptions->setHeaderHidden(true);
    tvOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the family comes from this font; the size is set in pixels by the style sheet below.
    tvOptions->setFont(QFont(QStringLiteral("Arial"), -1));
    tvOptions->setStyleSheet(QStringLiteral("QTreeWidget { background: silver; font-size: 16px; }"));
    body->addWidget(tvOptions);

    nbOptions = new QStackedWidget(this);
    nbOptions->setObjectName(QStringLiteral("nbOptions"));
    body->addWidget(nbOptions, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);

    // The place in this array is the page number that the tree, the page constants and
    // pageLayouts_ share: "General" is 0, "Editor" 1, "Tag Options" 18. Moving a row sends tree
    // nodes and build functions to the wrong page.
    static const char* const pages[kOptionsPageCount][2] = {
        {"pgGeneral", "General"}, {"pgEditorOptions", "Editor"}, {"pgAutoCorrect", "Global Quick Correct"},
        {"pgDefaults", "Defaults"}, {"pgDict", "Dictionary"}, {"Page1", "Auto Save"},
        {"pgFilesNFolders", "Files/Folders"}, {"pgMRU", "MRU Editor"}, {"pgBlackBox", "Black Box"},
        {"pgGlobalZizaTags", "Global Macros"}, {"pgGlobalTagCloud", "Global Tag Cloud"}, {"pgPokes", "Poking"},
        {"pgChapterStyles", "Chapter Styles"}, {"pgFileSecurity", "File Security"},
        {"pgPublisherManager", "Publisher Manager"}, {"pgExport", "Export Options"},
        {"Page6", "Focused Writing Mode"}, {"Page7", "FTP Defaults"}, {"Page2", "Tag Options"}};
    for (int i = 0; i < kOptionsPageCount; ++i)
        addPage(i, pages[i][0], pages[i][1]);

    buildTree();
    buildGeneral();
    buildEditor();
    buildDefaults();
    buildFiles();
    buildSecurity();
    buildBlackBox();
    buildExport();
    buildFocusAndFtp();
    buildTagOptions();
    buildListPages();
    // Pages of short rows keep them at the top; a page with a growing list lets the list fill it.
    for (QVBoxLayout* l : pageLayouts_) {
        // A list added with stretch 1 marks its page as growing. A second stretch at the end of
        // such a page would take half of the spare height away from the list.
        bool grows = false;
        for (int i = 0; i < l->count() && !grows; ++i)
            grows = l->stretch(i) > 0;
        if (!grows)
            l->addStretch(1);
    }
    FormCreate();
}

// Defined here because destroying the histories_ pointer needs the complete TSettingsEdit type,
// which this file includes.
TfrmDLGOptions::~TfrmDLGOptions() = default;

QWidget* TfrmDLGOptions::addPage(int index, const char* name, const char* header)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(page);
    auto* title = new QLabel(QLatin1String(header), page);
    title->setObjectName(QStringLiteral("lblHeader_") + QLatin1String(name));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    l->addWidget(title);
    // The page was made without a parent; the notebook takes ownership of it here.
    nbOptions->insertWidget(index, page);
    // The position in this vector equals the notebook index only because the constructor adds the
    // pages in ascending order from 0. Both are later read with the same page number.
    pageLayouts_.push_back(l);
    return page;
}

// Turns the flat kTree into nested items. `parents` holds the path from the top down to the node
// made last, so its last entry is the parent of a node one level deeper.
void TfrmDLGOptions::buildTree()
{
    std::vector<QTreeWidgetItem*> parents;
    for (const TTreeNode& n : kTree) {
        // Cuts the path back to this node's ancestors. After General and File Security, FTP
        // Defaults at level 2 keeps both and hangs under File Security; Export Options at level 1
        // then cuts the path to General alone. A node may go at most one level deeper than the one
        // before it, or resize would add null parents.
        parents.resize(static_cast<std::size_t>(n.level));
        auto* item = n.level == 0 ? new TListRow(tvOptions) : new TListRow(parents.back());
        item->setText(0, QLatin1String(n.caption));
        // tvOptionsClick reads the page number back from this role.
        item->setData(0, Qt::UserRole, n.page);
        item->setData(0, Qt::UserRole + 1, n.image);
        parents.push_back(item);
    }
    // These are the three nodes with children, so the tree opens fully expanded. They are found by
    // caption: a caption changed in kTree has to be changed here too.
    for (const char* open : {"General", "File Security", "Export Options"})
        for (QTreeWidgetItem* i : tvOptions->findItems(QLatin1String(open), Qt::MatchExactly | Qt::MatchRecursive))
            i->setExpanded(true);
    // Only clicks change the page; keyboard moves of the selection do not.
    connect(tvOptions, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { tvOptionsClick(i); });
}

// Goes by the page number stored in the node, not by its place in the tree: Quick Correct is the
// thirteenth node and opens page 2.
void TfrmDLGOptions::tvOptionsClick(QTreeWidgetItem* node)
{
    if (node)
        nbOptions->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}

// Replaces the General page that FormCreate selected. With the tree hidden and disabled, no click
// on a node can change the page afterwards.
void TfrmDLGOptions::showSinglePage(int page)
{
    tvOptions->hide();
    tvOptions->setEnabled(false);
    nbOptions->setCurrentIndex(page);
}

// Sets the starting state, not the stored option values: first tabs in front, font lists filled,
// General shown, recent list, black box and tag histories loaded. Where a lookup by name stands in
// an if, a control that is not found is skipped.
void TfrmDLGOptions::FormCreate()
{
    if (auto* tabs = ctl<QTabWidget>("pcExport"))
        tabs->setCurrentIndex(0);
    if (auto* tabs = ctl<QTabWidget>("pcHTMLHeaderFooter"))
        tabs->setCurrentIndex(0);
    // Asked for once, since both font boxes offer the same families.
    const QStringList fonts = QFontDatabase::families();
    for (const char* name : {"cboEditor_Font", "cboStyleFont"})
        if (auto* c = ctl<QComboBox>(name)) {
            c->clear();
            c->addItems(fonts);
            ShowFontsInTheirFace(*c);
        }
    // Selecting the node does not open its page, because the page follows itemClicked and a
    // selection made in code sends no click. The page is therefore set separately.
    tvOptions->setCurrentItem(tvOptions->topLevelItem(0));
    nbOptions->setCurrentIndex(pgGeneral);
    for (const char* tabs : {"pcChapterTag", "pcBreakTag", "pcSceneTag", "pcANTag", "pcThoughtTag", "pcSpeechTag"})
        if (auto* t = ctl<QTabWidget>(tabs))
            t->setCurrentIndex(0);
    // ShownIndex is reset before the handler runs. The handler is called directly because a box
    // that already stands at index 0 would send no change signal.
    recentLists->ShownIndex = -1;
    recentLists->cboMRU->setCurrentIndex(0);
    recentLists->cboMRUClick();
    btnBBRefreshClick();
    // Covers each pair of the 10 parts and 5 formats, so 50 histories are reloaded.
    for (int part = 0; part < 10; ++part)
        for (int format = 0; format < 5; ++format)
            reloadTagHistory(part, format);
}

QString TfrmDLGOptions::exportStartDir() const { return Q(AddBackslash(ExportDir)); }

// Remembers the folder of the file just chosen, which exportStartDir then gives as the next
// starting place. absolutePath drops the file name: /a/b/c.html leaves /a/b.
void TfrmDLGOptions::followExportDir(const QString& chosenFile)
{
    ExportDir = AddBackslash(S(QFileInfo(chosenFile).absolutePath()));
}

// QDialog's accept() and reject() both end here, so OK, Cancel and closing the window take the
// same path. Leaving before QDialog::done is what keeps the dialog open, and it also leaves
// closed_ unset, so the histories are still written at the close that succeeds.
void TfrmDLGOptions::done(int r)
{
    // OK keeps the recent list the page shows; one that could not be written keeps the dialog open.
    if (r == QDialog::Accepted && recentLists && !recentLists->keepChanges())
        return;
    // The histories are written whatever the result.
    if (!closed_) {
        // Set before the call, so that a further done() does not run FormClose a second time.
        closed_ = true;
        FormClose();
    }
    QDialog::done(r);
}

// The object names given here are how other code reaches the controls, as the handler below does
// through ctl; a name changed here must be changed at each lookup.
void TfrmDLGOptions::buildGeneral()
{
    QVBoxLayout* l = pageLayouts_[pgGeneral];
    QWidget* p = nbOptions->widget(pgGeneral);
    addCheck(l, p, "chkGeneral_AutoCorrect", "Automatic Quick Correct on changing chapter or save ? ");
    auto* notify = addCheck(l, p, "chkGeneral_ShowNotifications", "Show tray notifications on important events ? ");
    addCombo(l, p, "cboNotifierType", "Notifier : ", {"System", "Application", "Just Status Bar", "System and Application"});
    // toggled is also sent when code changes the tick, so filling the dialog updates the notifier
    // box as well.
    connect(notify, &QCheckBox::toggled, this, [this] { chkGeneral_ShowNotificationsChange(); });
    addCheck(l, p, "chkGeneral_AutoOpenOnExport", "Open the export folder after an export ? ");
    addCheck(l, p, "chkGeneral_IncludeZizaValues", "Resolve macro values in word counts ? ");
    addCheck(l, p, "chkUpdateCILOND", "Automatically refresh reports ? ");
    addCombo(l, p, "cboOnNew", "On New : ", {"New Blank Document", "New With Wizard", "New With Template"});
    addCombo(l, p, "cboOnNoFile", "On Start Without File : ", {"Welcome Page", "Ask To Open Last", "Just Open Last", "New Action"});
    addCheck(l, p, "chkDontIncludeSceneTag", "Do not include SCENE tagged text in word counts ? ");
    addCheck(l, p, "chkViewSceneProgressBar", "View the scene progress bar ? ");
    addCheck(l, p, "chkOnNewShowProperties", "Show the properties of a new project ? ");
    addCheck(l, p, "chkNotificationOnArc", "Notify on achievements ? ");
    addCheck(l, p, "chkSoundOnArc", "Sound on achievements ? ");
    addCheck(l, p, "chkInformOnUpdate", "Inform when an update is available ? ");
    addCheck(l, p, "chkModifyOnLoad", "Mark the project modified on load ? ");
}

void TfrmDLGOptions::chkGeneral_ShowNotificationsChange()
{
    // Disabling the box leaves its selected item in place, so the choice is still there when
    // notifications are ticked again.
    ctl<QComboBox>("cboNotifierType")->setEnabled(ctl<QCheckBox>("chkGeneral_ShowNotifications")->isChecked());
}

void TfrmDLGOptions::buildEditor()
{
    QVBoxLayout* l = pageLayouts_[pgEditorOptions];
    QWidget* p = nbOptions->widget(pgEditorOptions);
    // The list stays empty here; FormCreate adds the installed font families.
    FieldFollowsChosenFont(*addCombo(l, p, "cboEditor_Font", "Font : ", {}, true));
    addSpin(l, p, "seEditor_FontSize", "Size : ", 1, 400);
    addColorButton(l, p, "btnEditor_ColorFG", "Text Colour : ");
    addColorButton(l, p, "btnEditor_ColorBG", "Background Colour : ");
    addCheck(l, p, "chkEditor_WordWrap", "Word Wrap ? ");
    // The items must keep the order of kZoomTexts, which gives the settings text by index: 200% is
    // index 2 and stands for "2.0".
    addCombo(l, p, "cboDefaultZoom", "Default Zoom : ", {"50%", "100%", "200%", "300%", "400%"});
    addCombo(l, p, "cboEditorTheme", "Theme : ", {});
}

void TfrmDLGOptions::buildDefaults()
{
    QVBoxLayout* l = pageLayouts_[pgDefaults];
    QWidget* p = nbOptions->widget(pgDefaults);
    addLine(l, p, "txtDefault_Author", "Author : ");
    addLine(l, p, "txtDefault_Email", "E-Mail : ");
    addLine(l, p, "txtDefault_Website", "Website : ");
    addLine(l, p, "txtProj_Copyright", "Copyright : ");
    addLine(l, p, "txtEditor_Name", "Editor Name : ");
    addLine(l, p, "txtEditorEMail", "Editor E-Mail : ");
    addLine(l, p, "txtEditorWWW", "Editor Website : ");
    // The range has to be given, because a QSpinBox on its own stops at 99.
    addSpin(l, p, "seChapterGoal", "Default Chapter Goal : ", 0, 100000000);
    addCheck(l, p, "chkDefaultToFirstViewpoint", "Default to the first viewpoint ? ");
}

// The auto-save and timed intervals each drive a check box through a handler. The FTP interval has
// no such link, so its check box changes only by itself.
void TfrmDLGOptions::buildSecurity()
{
    QVBoxLayout* l = pageLayouts_[pgFileSecurity];
    QWidget* p = nbOptions->widget(pgFileSecurity);
    addCheck(l, p, "chkGeneral_AutoSave", "Enable Auto Saving every X minutes?");
    // The upper limit of 1440 minutes is one full day, 24 times 60.
    auto* autoSave = addSpin(l, p, "seAutoSaveInterval", "Interval (Min) : ", 0, 1440);
    connect(autoSave, &QSpinBox::valueChanged, this, [this] { seAutoSaveIntervalChange(); });
    addCheck(l, p, "chkGeneral_AutoBackup", "Enable automatic backups ? ");
    addCheck(l, p, "chkAutoSaveToProject", "Save the chapter to the project on a timer ? ");
    addCheck(l, p, "chkBackupOnNewChapter", "Back up before a new chapter ? ");
    addCheck(l, p, "chkEnableTimedBackups", "Enable interval backups (Timed) ? ");
    auto* timed = addSpin(l, p, "seTimedINT", "Timed Inteval (Minutes) : ", 0, 59);
    connect(timed, &QSpinBox::valueChanged, this, [this] { seTimedINTChange(); });
    addCheck(l, p, "chkEnableQuilBAK", "Keep a .bak copy on save ? ");
    addCheck(l, p, "chkEnableFTPBackup", "Enable FTP backups ? ");
    addSpin(l, p, "seFTPInterval", "FTP Interval (Minutes) : ", 0, 1440);
    addFolder(l, p, "deBackup", "Backup Folder : ");
}

// An interval above 0 ticks auto-saving and 0 unticks it, so going from 0 to 5 turns it on.
// valueChanged is also sent for values set in code, hence the test of Filling: settings with
// auto-saving off and an interval of 10 would otherwise open with the box ticked.
void TfrmDLGOptions::seAutoSaveIntervalChange()
{
    if (!Filling)
        ctl<QCheckBox>("chkGeneral_AutoSave")->setChecked(ctl<QSpinBox>("seAutoSaveInterval")->value() > 0);
}

// The same link for timed backups. It works in one direction: ticking the box by hand leaves the
// interval as it is.
void TfrmDLGOptions::seTimedINTChange()
{
    if (!Filling)
        ctl<QCheckBox>("chkEnableTimedBackups")->setChecked(ctl<QSpinBox>("seTimedINT")->value() > 0);
}

void TfrmDLGOptions::buildFocusAndFtp()
{
    QVBoxLayout* l = pageLayouts_[pgFocusedWriting];
    QWidget* p = nbOptions->widget(pgFocusedWriting);
    addCheck(l, p, "chkFocus_ChapterProgress", "Show the chapter progress ? ");
    addCheck(l, p, "chkFocus_InformationFooter", "Show the information footer ? ");
    addCheck(l, p, "chkFocus_SceneSelector", "Show the scene selector ? ");

    // From here on both pointers mean the FTP page; rows for focused writing have to be added
    // above.
    l = pageLayouts_[pgFtpDefaults];
    p = nbOptions->widget(pgFtpDefaults);
    addLine(l, p, "txtFTP_Server", "Server : ");
    // This is the whole range of a TCP port number.
    addSpin(l, p, "seFTP_Port", "Port : ", 0, 65535);
    addLine(l, p, "txtFTP_Directory", "Directory : ");
    // Password mode only hides the letters on screen; text() still returns the plain name.
    addLine(l, p, "txtFTP_Username", "User Name : ")->setEchoMode(QLineEdit::Password);
}

void TfrmDLGOptions::buildListPages()
{
    // These three pages have classes of their own, which are given the page and layout that
    // addPage made. recentLists must be set before FormCreate, which uses it without a null check.
    quickCorrect = new TQuickCorrectPage(*this, nbOptions->widget(pgAutoCorrect), pageLayouts_[pgAutoCorrect]);
    dictionary = new TDictionaryPage(*this, nbOptions->widget(pgDict), pageLayouts_[pgDict]);
    recentLists = new TRecentListsPage(*this, nbOptions->widget(pgMRU), pageLayouts_[pgMRU]);

    QVBoxLayout* l = pageLayouts_[pgGlobalZizaTags];
    auto* tags = new QTreeWidget(nbOptions->widget(pgGlobalZizaTags));
    tags->setObjectName(QStringLiteral("lvTags"));
    tags->setHeaderLabels({QStringLiteral("Macro"), QStringLiteral("Value")});
    // The stretch of 1 gives the list the spare height and also tells the constructor's loop that
    // this page needs no filler at its end.
    l->addWidget(tags, 1);

    l = pageLayouts_[pgGlobalTagCloud];
    addCheck(l, nbOptions->widget(pgGlobalTagCloud), "chkGatherTags", "Gather Tags On Load/Save for global tag cloud ? ");
    auto* cloud = new QListWidget(nbOptions->widget(pgGlobalTagCloud));
    cloud->setObjectName(QStringLiteral("lbGlobalTagCloud"));
    l->addWidget(cloud, 1);

    l = pageLayouts_[pgPokes];
    addCheck(l, nbOptions->widget(pgPokes), "chkPoke", "Enabled Idle Poking (Every 15 Minutes) ? ");
    auto* pokes = new QListWidget(nbOptions->widget(pgPokes));
    pokes->setObjectName(QStringLiteral("lbPoke"));
    pokes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->addWidget(pokes, 1);

    l = pageLayouts_[pgChapterStyles];
    addCombo(l, nbOptions->widget(pgChapterStyles), "cboChapterStyles", "Style : ", {});
    // The style font sits on a panel of its own, so that label and box are hidden together.
    auto* fontPanel = new QWidget(nbOptions->widget(pgChapterStyles));
    fontPanel->setObjectName(QStringLiteral("pnlStyleFont"));
    auto* fontRows = new QVBoxLayout(fontPanel);
    // Without margins the font row lines up with the style row above, which lies directly in the
    // page's layout.
    fontRows->setContentsMargins(0, 0, 0, 0);
    addCombo(fontRows, fontPanel, "cboStyleFont", "Font : ", {}, true);
    // Added without stretch, so this page counts as one of short rows and gets the filler below
    // them.
    l->addWidget(fontPanel);

    l = pageLayouts_[pgPublisherManager];
    auto* pubs = new QTreeWidget(nbOptions->widget(pgPublisherManager));
    pubs->setObjectName(QStringLiteral("lvPublishers"));
    SetPublisherColumns(*pubs);
    l->addWidget(pubs, 1);
}
