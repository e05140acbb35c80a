#pragma once
// The chapter manager: every chapter of the work in one checkable table whose properties are
// edited for many chapters at once. Edits stay in the table until the owner writes them back.
#include "work/ChapterRows.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class THeaderBar;
class MarkupFront;
class TOpenWork;
class TProgramSettings;
class TWriterLabel;
namespace markup {
struct TExportWork;
}

// Columns of the manager's table.
namespace managercol {
enum : int {
    Title = 0, WC, RunningTotal, GUID, Viewpoint, Status, Created, Modified, VPIndex, StatusIndex, Act,
    ActIndex, Importance, ImportanceIndex, WithEditor, Posted, Included, Tags, Arc, OutWith, Count
};
}

// A drop-down choice of one item; the status list unless the caller replaces it.
class TfrmDLGStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGStatus(QWidget* parent = nullptr);
    QLabel* lblHeading = nullptr;
    QLabel* StaticText18 = nullptr;
    QComboBox* cboStatus = nullptr;
};

// The viewpoint chooser: character names in cboVPC, their GUIDs at the same indexes in the
// hidden cboVP; the caller takes the GUID from cboVP.
class TfrmDLGViewpoint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGViewpoint(QWidget* parent = nullptr);
    // Both lists from the character list: each row's display name (first sub-item) and GUID (caption).
    void FormCreate(const class QTreeWidget* lvCharacters);
    void cboVPCChange();
    QComboBox* cboVPC = nullptr;
    QComboBox* cboVP = nullptr;
};

// The choice of a chapter marker; the current row's image index, or -1 for "Nil".
class TfrmDLGFlagSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGFlagSelect(QWidget* parent = nullptr);
    class QListWidget* lvFlags = nullptr;
    int selectedImage() const;
};

// The marker names in image order (index 0 to 41); "Nil" is offered apart.
const QStringList& ChapterMarkerNames();

class TfrmDLGChapter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGChapter(QWidget* parent = nullptr);


    TWriterLabel* lblChapterManagerTitle = nullptr;
    QMenuBar* mnuMain = nullptr;
    QToolBar* tbChapter = nullptr;
    QTreeWidget* lvProject = nullptr;
    QProgressBar* pbar = nullptr;
    THeaderBar* hdrFooter = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;
    QString ProjectFileName;
    // The work the tools write to (versions, export folder, settings file), the character list the
    // viewpoint choice offers and the exports' front; all unset without a work.
    TOpenWork* Work = nullptr;
    TProgramSettings* Prefs = nullptr;
    const QTreeWidget* Characters = nullptr;
    MarkupFront* Markup = nullptr;
    // The tag-list editor: the edited line, or nothing when the author cancelled; unset: no editor.
    std::function<std::optional<std::string>(const std::string& Tags)> EditTags;

    // A chapter's row joins the table after the rows of the chapters before it in the work.
    void AddChapterRow(QTreeWidgetItem* row);
    // The rows in the work's order of chapters, however a header click has sorted the table: what
    // the tools number, write, list and export follows the book, not the table's sort.
    std::vector<QTreeWidgetItem*> RowsInBookOrder() const;
    // The table's rows in the work's order: title, GUID and check of each (the rows the tools work on).
    TChapterRows tableRows() const;

    // The tool button's action of this name (e.g. "btnTogglePosted").
    QAction* tool(const char* name) const;

    int CheckedChapterCount() const;
    // Widens the Title column to its titles (up to a limit), the GUID column giving up the room.
    void FitTitleColumn();
    void tmrUpdateTimer();
    void btnCloseClick();
    void ToolButton1Click(); // check every row
    void ToolButton2Click(); // uncheck every row
    void ToolButton4Click(); // invert every row's check
    void ToolButton8Click(); // viewpoint
    void ToolButton9Click(); // status
    void btnChangeActClick();
    void btnImportanceClick();
    void btnSetArcClick();
    void btnTagsClick();
    void btnSelectFlagClick();
    void btnSetOutWithEditorWhomClick();
    void btnOutWithEditorClick();
    void btnTogglePostedClick();
    void btnToggleDisIncludeClick();
    // Tools (ChapterManagerTools.cpp).
    void btnChapterRenumberClick();
    void btnVersionMultiChaptersClick();
    void btnSaveClick();
    // Exports of the checked chapters, one file each (ChapterManagerExports.cpp).
    void mnuExportToVekChapClick();
    void mnuExportToRawClick();
    void mnuExportToHTMLClick();
    void mnuExportToTextClick();
    void mnuExportToBBCodeClick();
    void mnuExportToMarkDownClick();
    class QMenu* popExportMenu = nullptr;

private:
    // What the tools reach of the window (uDLGChapter.cpp); work() and prefs() are nullptr without one.
    TOpenWork* work() const;
    TProgramSettings* prefs() const;
    markup::TExportWork exportWork() const;
    void showCsvFile(const std::string& caption, const std::string& fileName) const;
    void showExportMenu();
    enum class TextExport { Raw, HTML, Text, BBCode, Markdown };
    // The frame every text export shares: folder, stamps, one file per checked chapter, report.
    void exportChecked(TextExport kind);
    std::vector<QTreeWidgetItem*> checkedRows() const;
    void chooseFromList(const QString& caption, const QString& label, const QStringList& items, int textColumn,
                        int indexColumn, bool presetFirst);
    void toggle(int column, const QString& on, const QString& off);
};
