/*
 * Builds the ribbon once, tab by tab: each build function adds a tab and its panes and fills each
 * pane through a short-lived PaneFiller. The filler turns action names into buttons by way of
 * WindowAction, so the actions must already be direct children of the window under those names; an
 * unknown name is logged and gives no button. Popups are read from `ui` during the build and must
 * be there first. In return, some panes and buttons are stored in `ui`, where later code can reach
 * them to show or hide them.
 */
#include "window/MainRibbon.h"

#include "window/MenuBuilder.h"
#include "window/Ribbon.h"
#include "window/uMainForm.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

// Adds the buttons of a pane: large ones first, then small ones stacked three to a column.
class PaneFiller {
public:
    // Holds a pointer and a reference and owns neither, so a filler can be a temporary that ends
    // with its statement while the pane lives on.
    PaneFiller(TRibbonPane* pane, QMainWindow& window) : pane_(pane), window_(window) {}

    // Keeps the order given. A name without an action is skipped and the rest still follow;
    // returning the filler lets calls be chained.
    PaneFiller& large(std::initializer_list<const char*> actions)
    {
        for (const char* n : actions)
            if (QAction* a = WindowAction(window_, n))
                pane_->addLargeButton(a);
        return *this;
    }
    // Appends to what the pane already has, so two calls in a row give the same buttons as one
    // call with the longer list.
    PaneFiller& small(std::initializer_list<const char*> actions)
    {
        for (const char* n : actions)
            if (QAction* a = WindowAction(window_, n))
                pane_->addSmallButton(a);
        return *this;
    }
    // A large button with a name of its own, bound to an action.
    QToolButton* named(const char* action, const char* buttonName)
    {
        QAction* a = WindowAction(window_, action);
        // nullptr when the action is missing, so a caller that touches the button has to test for
        // it first, as buildContentTab does.
        return a ? pane_->addLargeButton(a, QLatin1String(buttonName)) : nullptr;
    }
    // A large button that runs its action and whose arrow opens a popup.
    QToolButton* split(const char* action, QMenu* popup, const char* buttonName = nullptr)
    {
        QAction* a = WindowAction(window_, action);
        if (!a)
            return nullptr;
        // Without a buttonName the pane receives an empty string.
        QToolButton* b = pane_->addLargeButton(a, buttonName ? QLatin1String(buttonName) : QString());
        b->setMenu(popup);
        // This mode keeps the two halves apart: the face triggers the action and the arrow opens
        // the popup. With InstantPopup any click would open the menu and the action would never
        // run from this button.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        return b;
    }
    // A large button that only opens a popup.
    QToolButton* drop(const char* caption, QMenu* popup, const char* buttonName, const char* hint = "")
    {
        // No action is looked up here, so a missing name cannot make this button drop out as it
        // can in split() and named().
        QToolButton* b = pane_->addLargeMenuButton(QString::fromUtf8(caption), popup,
                                                   QLatin1String(buttonName));
        // Tests the first character, so hint must not be null. The default, an empty literal,
        // leaves the tool tip as the pane made it.
        if (*hint)
            b->setToolTip(QString::fromUtf8(hint));
        return b;
    }

private:
    TRibbonPane* pane_;
    QMainWindow& window_;
};

void buildContentTab(TRibbon& ribbon, QMainWindow& window, TMainUi& ui)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabContent"), QStringLiteral("Content"));

    PaneFiller file(ribbon.addPane(tab, QStringLiteral("pnlRibbonFile"), QStringLiteral("File")), window);
    file.split("actFileNewGeneric", ui.popFileNew);
    // The button holds the popup itself, not a copy, so entries put into it later, even while it
    // is opening, appear here too.
    file.split("actFileOpen", ui.popMRU);
    file.large({"actFileSave"});
    file.split("actFileProperties", ui.popProperties);
    file.small({"actFileSaveAs", "actFileSaveAsTemplate", "actFileBackup"});

    TRibbonPane* editorsPane = ribbon.addPane(tab, QStringLiteral("pnlEditors"), QStringLiteral("Editors"));
    ui.pnlEditors = editorsPane;
    PaneFiller editors(editorsPane, window);
    editors.large({"actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations"});
    // The five further pages, shown while "MoreButtons" is set.
    for (auto [action, button, slot] : {std::tuple{"actEditorOrganizations", "btnEditorOrg", &TMainUi::btnEditorOrg},
                                        std::tuple{"actEditorNotes", "btnEditorNotes", &TMainUi::btnEditorNotes},
                                        std::tuple{"actEditorDictionary", "btnEditorDict", &TMainUi::btnEditorDict},
                                        std::tuple{"actEditorPlan", "btnEditorPlan", &TMainUi::btnEditorPlan},
                                        std::tuple{"actEditorDocuments", "btnEditorDocu", &TMainUi::btnEditorDocu}})
        if (QToolButton* b = editors.named(action, button)) {
            // Reached only for a button that was made; if the action is missing, the field in `ui`
            // keeps its old value. `slot` is a pointer to a member: on the first pass it names
            // btnEditorOrg, so the next line sets ui.btnEditorOrg.
            b->hide();
            ui.*slot = b;
        }
    editorsPane->enableMoreOptionsButton();

    PaneFiller other(ribbon.addPane(tab, QStringLiteral("pnlRibbonOther"), QStringLiteral("Other")), window);
    other.drop("Goals", ui.popGoals, "btnGoals");
    other.large({"actContentViewProjectProgressGoal", "actApplicationSettings"});
    other.small({"actZizaCustomEditor", "actToolsCustomTagFileEditor"});

    // Shown only in November, by the control refresh.
    TRibbonPane* nano = ribbon.addPane(tab, QStringLiteral("pnlNanoWri"), QStringLiteral("NaNoWriMo"));
    ui.pnlNanoWri = nano;
    PaneFiller(nano, window).small({"actToolsNaNoWriMoSetup", "actToolsNaNoWriMoCheck", "actToolsAboutNaNoWriMo"});
    // Hiding the pane takes its buttons along, so they need no hide() of their own, unlike the
    // further editor buttons above.
    nano->hide();
}

void buildChapterTab(TRibbon& ribbon, QMainWindow& window, TMainUi& ui)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabChapter"), QStringLiteral("Chapter"));

    PaneFiller chapters(ribbon.addPane(tab, QStringLiteral("pnlRibbonChapters"), QStringLiteral("Chapters")), window);
    chapters.large({"actContentAdd"});
    // Six names here and three in the next call make nine small buttons, which at three to a
    // column is three full columns. One name more or less shifts every button after it.
    chapters.small({"actContentInsertChapter", "actContentEdit", "actContentDelete", "actContentMoveUp",
                    "actContentMoveDown", "actContentRenameChapter"});
    chapters.small({"actContentMulti", "actContentRecycleBin", "actFocusWritingMode"});

    TRibbonPane* toolsPane = ribbon.addPane(tab, QStringLiteral("pnlTools"), QStringLiteral("Tools"));
    ui.pnlTools = toolsPane;
    PaneFiller tools(toolsPane, window);
    tools.drop("Snipets", ui.popSnipDropDown, "btnSnip", "Access Snipet's");
    tools.drop("Macros", ui.popZizaDropDown, "btnZizaDropDown", "Access Macro Menu");
    tools.drop("Zoom", ui.popZoomDropdown, "btnZoom", "Set Editor Zoom");
    // Of the four drop-downs that start visible, only this one is recorded in `ui`; the others can
    // be found again by object name.
    ui.btnBookmarks = tools.drop("Bookmarks", ui.popBookmarks, "btnBookmarks");
    // The four further tools, shown while the pane's tag is 1.
    for (auto [caption, popup, button, slot] :
         {std::tuple{"Formatting", ui.popFormatting, "btnFormatting", &TMainUi::btnFormatting},
          std::tuple{"Selection", ui.popSelection, "btnSelection", &TMainUi::btnSelection},
          std::tuple{"Other", ui.popOther, "btnOther", &TMainUi::btnOther},
          std::tuple{"Proofing", ui.popProofing, "btnProofing", &TMainUi::btnProofing}}) {
        // drop() needs no action, so the result is stored and hidden without a test. The first
        // pass sets ui.btnFormatting. All the tuples in the list must have the same types, or the
        // loop's list cannot be deduced.
        ui.*slot = tools.drop(caption, popup, button);
        (ui.*slot)->hide();
    }
    toolsPane->enableMoreOptionsButton();
}

void buildWriteTab(TRibbon& ribbon, QMainWindow& window)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabWrite"), QStringLiteral("Write"));
    PaneFiller clip(ribbon.addPane(tab, QStringLiteral("pnlRibbonClipboard"), QStringLiteral("Clipboard")), window);
    clip.small({"actEditCut", "actEditCopy", "actEditPaste", "actPastePlainText", "actEditUndo", "actEditRedo"});

    PaneFiller format(ribbon.addPane(tab, QStringLiteral("pnlRibbonFormat"), QStringLiteral("Format")), window);
    format.small({"actFormatBold", "actFormatItalic", "actFormatUnderline", "actFormatEmphasis",
                  "actFormatConversation", "actFormatThought", "actHeadingTitle", "actFormatScene", "actFormatHR"});

    PaneFiller search(ribbon.addPane(tab, QStringLiteral("pnlRibbonSearch"), QStringLiteral("Search")), window);
    search.small({"actFindFindInDocument", "actFindFindAgain", "actFindSearchandReplaceInDocument"});

    PaneFiller proof(ribbon.addPane(tab, QStringLiteral("pnlRibbonProof"), QStringLiteral("Proofing")), window);
    proof.small({"actProofingSpellCheck", "actProofQuickCorrect", "actSearchCliche"});
}

void buildReportsTab(TRibbon& ribbon, QMainWindow& window)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabQuickReports"), QStringLiteral("Quick Reports"));
    // The filler is a temporary: it lives until the end of the statement, which is long enough for
    // the chained small().
    PaneFiller(ribbon.addPane(tab, QStringLiteral("pnlReportsProject"), QStringLiteral("Project")), window)
        .small({"actReportChapterProfile", "actReportProjectChapterSizeWC", "actReportProjectPrimaryVP",
                "actReportProjectProgress"});
    PaneFiller(ribbon.addPane(tab, QStringLiteral("pnlReportsChapter"), QStringLiteral("Chapter")), window)
        .small({"actReportChapterCharactersUsed", "actReportChapterItemsUsed", "actReportChapterLocationsUsed",
                "actReportChapterOrganizationsUsed", "actReportProjectSynopsisLong",
                "actReportProjectSynopsisSummary"});
    // actReportChapterCharactersUsed is also on the Chapter pane. Both lookups give the same
    // QAction, so its handlers serve both buttons.
    PaneFiller(ribbon.addPane(tab, QStringLiteral("pnlReportsCharacters"), QStringLiteral("Characters")), window)
        .small({"actReportChapterCharactersUsed", "actReportCharacters"});
}

void buildSettingsTab(TRibbon& ribbon, QMainWindow& window)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabSettings"), QStringLiteral("Settings"));
    PaneFiller(ribbon.addPane(tab, QStringLiteral("pnlGeneral"), QStringLiteral("General")), window)
        .large({"actSettingsAutoSave", "actSettingsAutoBackup", "actSettingsSaveToProject", "actSettingsAutoCorrect",
                "actSettingsZizaValues", "actSettingsToolBar", "actSettingsWordWrap"});
}

// The tab is filled and bound like the others before it is hidden, so its actions have to exist
// too, or each missing one is logged.
void buildSeriesTab(TRibbon& ribbon, QMainWindow& window)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabSeries"), QStringLiteral("Series"));
    PaneFiller series(ribbon.addPane(tab, QStringLiteral("pnlRibbonSeries"), QStringLiteral("Series")), window);
    series.large({"actSeriesNew", "actSeriesOpen", "actSeriesSave"});
    series.small({"actSeriesSaveAs", "actSeriesAdd", "actSeriesEdit", "actSeriesDelete", "actSeriesMoveUp",
                  "actSeriesMoveDown", "actSeriesItemProp", "actSeriesViewLog", "actSeriesProperties"});
    // The series tab exists but is not offered.
    ribbon.setTabVisible(ribbon.indexOf(tab), false);
}

void buildHelpTab(TRibbon& ribbon, QMainWindow& window)
{
    QWidget* tab = ribbon.addRibbonTab(QStringLiteral("tabHelp"), QStringLiteral("Help"));
    PaneFiller(ribbon.addPane(tab, QStringLiteral("pnlRibbonHelp"), QStringLiteral("Help")), window)
        .large({"actHelpContents", "actEditorWelcome", "actHelpAbout"});
}

} // namespace

// Runs once per ribbon, since a second run would add every tab again. The order of the calls is
// the order in which the tabs are added.
void BuildMainRibbon(TRibbon& ribbon, QMainWindow& window, TMainUi& ui)
{
    buildContentTab(ribbon, window, ui);
    buildChapterTab(ribbon, window, ui);
    buildWriteTab(ribbon, window);
    buildReportsTab(ribbon, window);
    buildSettingsTab(ribbon, window);
    buildSeriesTab(ribbon, window);
    buildHelpTab(ribbon, window);
    // Comes last, when the tabs exist; index 0 is the Content tab if the ribbon appends its tabs.
    ribbon.setCurrentIndex(0);
}
