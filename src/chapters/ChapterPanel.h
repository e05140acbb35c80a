#pragma once
// The chapter panel: the properties page of the editor's page control and the header markers.
// It shows one chapter's record; the chapter switch fills it and reads it back on the commit.
#include "platform/ShortDate.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class TDateBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct TChapterRecord;
struct TChapterShown;
class TChapterEditor;
class TOpenWork;
class ChaptersFront;
class ElementsFront;
class TWriterLabel;

// What the chapter panel takes of the program: the work, the fronts it calls, the editor and the
// lists beside it, the window's page it is built into and the captions and marks it keeps in step.
struct TChapterPanelLinks {
    QObject* Owner = nullptr;
    TOpenWork* Work = nullptr;
    ChaptersFront* Chapters = nullptr;
    ElementsFront* Elements = nullptr;
    TChapterEditor* Editor = nullptr;
    QTreeWidget* ChapterList = nullptr;
    QTreeWidget* CharacterList = nullptr;
    QTreeWidget* PlanList = nullptr;
    QScrollArea* PropertiesPage = nullptr;
    TWriterLabel* ChapterTitle = nullptr;
    TWriterLabel* NavigationTitle = nullptr;
    QLabel* PostedMark = nullptr;
    QLabel* WithEditorMark = nullptr;
    QLabel* ExcludedMark = nullptr;
    // The context pane's plan and notes memos.
    QPlainTextEdit* ContextPlanMemo = nullptr;
    QPlainTextEdit* ContextNotesMemo = nullptr;
    std::function<void()> RefreshControlStates;
    std::function<void()> ShowThreeActHelp;
    std::function<void()> OpenThreeActLink;
};

class TChapterPanel : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the window's properties page and connects their handlers.
    explicit TChapterPanel(TChapterPanelLinks links);

    // Shows a record in the controls (the story dates, times and stamps as far as they parse).
    void ShowRecord(const TChapterRecord& r);
    // Copies the controls' values into the record; keys the panel does not hold stay as they are.
    void ReadRecord(TChapterRecord& r) const;
    // No chapter is shown (the window was cleared for another work): every control as a chapter
    // without keys would have it, the story dates and times today's, no choice of the work before.
    void ShowNoChapter();
    // The shown chapter as its writer last saw it whole (when entered or last committed); null
    // when none is shown. A commit of a chapter that still holds it writes only where the writer
    // left it.
    std::shared_ptr<TChapterShown> ShownAsSeen;

    // Handlers of the controls; the chapter switch runs some of them too.
    void txtChapter_TitleChange();
    void cboChapter_ViewpointChange();
    void cboChapter_PlanGUIDDropDown();
    void cboChapter_PlanGUIDClick();
    void chkChapter_DisincludedChange();
    void chkChapter_PostedChange();
    void chkChapter_WithEditorChange();
    void imgPostedClick();
    void imgWithEditorClick();
    void sbRating01Change();
    void btnChapter_CopyIDClick();
    // The tag field's text through the tag-list editor; a changed list marks the work modified.
    void btnTagClick();
    // The three status boxes as a chapter being shown has them, with the read-only editor, the
    // title background and the header markers; nothing reaches the document.
    void ShowMarks(bool posted, bool withEditor, bool disIncluded);
    // The row's state picture from the three boxes: with editor 1, posted 2, not counted 3, else 0.
    int StateFromBoxes() const;

    // The selected chapter row, or nullptr.
    QTreeWidgetItem* selectedRow() const;
    // The context pane's plan and notes views take the chapter's plan and notes, in the editor's
    // font and colours.
    void CopyToContextPane();

    QLineEdit* txtChapter_Title = nullptr;
    QLineEdit* txtChapter_Summary = nullptr;
    QLineEdit* txtChapter_Tags = nullptr;
    QPushButton* btnTag = nullptr; // opens the tag-list editor on txtChapter_Tags
    QLineEdit* txtChapter_ID = nullptr;
    QPushButton* btnChapter_CopyID = nullptr;
    QListWidget* lbChars = nullptr; // hidden: character GUIDs parallel to cboChapter_Viewpoint
    QTabWidget* pcOther = nullptr;
    QWidget* tsChapter_InReports = nullptr; // page of the story elements' "In" lists

    QComboBox* cboChapter_Importance = nullptr;
    QComboBox* cboAct = nullptr;
    QToolButton* btnThreeActHelp = nullptr;  // the built-in three-act page
    QToolButton* btnThreeActHelp1 = nullptr; // the article on the three-act structure
    QLineEdit* txtChapter_Creation = nullptr;
    QLineEdit* txtChapter_Modified = nullptr;
    QComboBox* cboChapter_Status = nullptr;
    QComboBox* cboChapter_Viewpoint = nullptr;
    QCheckBox* chkChapter_WithEditor = nullptr;
    QCheckBox* chkChapter_Posted = nullptr;
    QCheckBox* chkChapter_Disincluded = nullptr;
    QLineEdit* txtChapter_LastExported = nullptr;
    QLineEdit* txtChapter_ExportedCount = nullptr;
    QLineEdit* txtChapter_Arc = nullptr;
    QLineEdit* txtChapter_OutWith = nullptr;
    QLineEdit* txtChapter_DaysSinceCreated = nullptr;
    QComboBox* txtChapter_Theme = nullptr;

    QPlainTextEdit* memChapter_Description = nullptr;
    QPlainTextEdit* memChapter_Notes = nullptr;
    QPlainTextEdit* memChapter_Plan = nullptr;
    QComboBox* cboChapter_PlanGUID = nullptr;
    TWriterLabel* stChapter_Plan = nullptr;

    QCheckBox* chkChapterExport = nullptr;
    QListWidget* lbChapter_ExportWhen = nullptr;
    QListWidget* lbChapter_ExportOptions = nullptr;

    QLineEdit* txtChapter_Goal = nullptr;
    QLineEdit* txtChapter_Conflict = nullptr;
    QLineEdit* txtChapter_Outcome = nullptr;
    TDateBox* deChapter_Starts = nullptr;
    TDateBox* deChapter_Ends = nullptr;
    QTimeEdit* teChapter_Starts = nullptr;
    QTimeEdit* teChapter_Ends = nullptr;

    std::array<QScrollBar*, 5> sbRating{};
    std::array<TWriterLabel*, 5> stRating{};
    std::array<QLabel*, 5> stRat{};
    QProgressBar* pbarRating = nullptr;
    QLabel* stRatAVG = nullptr;

    QTreeWidget* lvFootnotes = nullptr; // filled and edited by the footnote commands

private:
    // What the handler files reach of the program, defined beside the constructor.
    TOpenWork& work() const;
    ChaptersFront& chapters() const;
    ElementsFront& elements() const;
    TChapterEditor* chapterEditor() const;
    QTreeWidget* chapterList() const;
    // The element lists the viewpoint and plan choices follow.
    QTreeWidget* characterList() const;
    QTreeWidget* planList() const;
    // The chapter's title captions above the editor and in the navigation bar, and the posted,
    // with-editor and excluded marks beside them.
    TWriterLabel* chapterTitle() const;
    TWriterLabel* navigationTitle() const;
    QLabel* postedMark() const;
    QLabel* withEditorMark() const;
    QLabel* excludedMark() const;
    // The actions' enabled states follow the work at once.
    void refreshControlStates() const;
    // The three-act help: the window's explanation and its web page.
    void showThreeActHelp() const;
    void openThreeActLink() const;

    void build();
    void connectHandlers();
    // The project is open and a chapter row is selected: the boxes may reach the document.
    bool chapterOpen() const;
    void setTitleBackground(const char* colour);
    // The title caption's look: its state background, and blue, italic and underlined while the
    // pointer is over it (it is a link to the rename command).
    void setTitleHover(bool over);
    void applyTitleStyle();
    void setRowState();

    TChapterPanelLinks links_;
    // The story dates and times of the chapter shown as stored, written back as they stand while
    // their boxes keep the values read.
    platform::TStoredDate storedStart_, storedEnds_;
    platform::TStoredTime storedTimeStart_, storedTimeEnds_;
    // Set while ShowRecord fills the controls: a fill is not the author's edit.
    bool filling_ = false;
    const char* titleBackground_ = "white";
    bool titleHover_ = false;
};
