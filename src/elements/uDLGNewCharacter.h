#pragma once
// The character editor: one character of the story bible on twelve pages chosen from a tree. It owns
// no data; its callers fill it from a record, show it and read the record back after OK.
#include "elements/CharacterRecord.h"
#include "elements/ElementDialog.h"
#include "elements/ElementEditorContext.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAbilityList;
class TElementColorButton;
class TMediaPage;
class TSettingsEdit;
class TPortraitBox;

class TfrmDLGCharacter : public TElementDialog {
    Q_OBJECT
public:
    TfrmDLGCharacter(QWidget* owner, const TElementEditorContext& context);
    ~TfrmDLGCharacter() override;

    // ---- Whole record.
    // Fills every field; the mother, father and spouse lists then offer full names.
    void setRecord(const TCharacterRecord& record);
    TCharacterRecord record() const;
    // Offers the characters' full names in the mother, father and spouse lists (and the partner's):
    // the callers that load or add a character want them instead of display names.
    void offerFullNames(bool partnerToo = false);

    // ---- Life cycle (uDLGNewCharacter.cpp).
    // Remembered lists, the work's names, viewer options and column widths; first page shown.
    void FormCreate();
    void tmrUpdateTimer();
    void tvSelectorClick();
    // Remembers typed drop-down values and the viewer settings, whatever the result.
    void done(int result) override;

    // ---- Commands of the editor (CharacterEditorCommands.cpp).
    void actFileNewExecute();
    void actEditCopyGUIDExecute();
    void actEditPasteNameExecute();
    // Name paste from `text`: first, middle(s) and last name; one word changes nothing.
    void PasteName(const std::string& text);
    void btnCalcAgeClick();
    // Opens the calendar for the date of birth (0) or death (1).
    void btnDateClick(int which);
    void btnTypeHelpClick();
    void btnSubTypeHelpClick();
    void txtCharURLButtonClick();
    void txtCharVisualizationButtonClick();
    void txtCharTagsButtonClick();
    void cboCharTypeChange();
    // The remembered list of `section` edited, then read again into its drop-down only.
    void editRemembered(const std::string& section);

    // ---- Lists, pictures and sheet (CharacterEditorLists.cpp, CharacterSheet.cpp).
    void btnConnectionAddClick();
    void btnConnectionEditClick();
    void btnConnectionDeleteClick();
    void btnAttachAddClick();
    void btnAttachEditClick();
    void btnAttachDeleteClick();
    void btnAttachCheckClick();
    void btnAttachClearClick();
    void btnAttachExecuteClick();
    void LoadCharacterImage(const std::string& path);
    void actFileExportHTMLCharSheetExecute();

    // ---- Character files (CharacterFile.cpp).
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void ReadCharacterFile(const std::string& fileName);
    // False when the file could not be written (the author is told).
    bool WriteCharacterFile(const std::string& fileName);
    std::string CharacterFileName;
    // Edits a character file outside any work: a file read keeps every connection. Otherwise the
    // connections to characters the work does not have are left out.
    bool StandAlone = false;

    // ---- Controls, by the names the tests and the callers use.
    QMenuBar* mnuCharacter = nullptr;
    QToolBar* tbCharacter = nullptr;
    QLabel* lblWelcome = nullptr;
    QTreeWidget* tvSelector = nullptr;
    QStackedWidget* nbSelector = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Page 0
    QLineEdit* txtCharID = nullptr;
    QToolButton* btnCopyID = nullptr;
    QLineEdit* txtCharFirstName = nullptr;
    QLineEdit* txtCharMiddleName = nullptr;
    QLineEdit* txtCharLastName = nullptr;
    QLineEdit* txtCharNickname = nullptr;
    QLineEdit* txtCharAlternates = nullptr;
    QComboBox* cboCharPrefix = nullptr;
    QComboBox* cboCharSuffix = nullptr;
    QLineEdit* txtCharDisplayName = nullptr;
    QPushButton* btnPasteName = nullptr;
    TPortraitBox* portrait = nullptr;
    // Page 1
    QComboBox* cboCharGender = nullptr;
    QComboBox* cboCharEyeColor = nullptr;
    QComboBox* cboCharHairColor = nullptr;
    QComboBox* cboCharComplexion = nullptr;
    QComboBox* txtCharRace = nullptr;
    QComboBox* cboCharGenus = nullptr;
    QLineEdit* txtCharVisualization = nullptr;
    QComboBox* cboCharBreed = nullptr;
    QComboBox* txtCharAncestry = nullptr;
    QComboBox* cboCharSkinColor = nullptr;
    // Page 2
    QComboBox* cboCharType = nullptr;
    QComboBox* cboCharImportance = nullptr;
    QComboBox* cboCharOrigin = nullptr;
    QLineEdit* deCharDOB = nullptr;
    QLineEdit* deCharDOE = nullptr;
    QSpinBox* seCharAge = nullptr;
    QPushButton* btnCalcAge = nullptr;
    QLineEdit* txtCharURL = nullptr;
    QComboBox* cboCharArchetype = nullptr;
    QComboBox* cboCharSubType = nullptr;
    QToolButton* btnTypeHelp = nullptr;
    QToolButton* btnSubTypeHelp = nullptr;
    // Page 3
    QComboBox* cboCharMother = nullptr;
    QComboBox* cboCharFather = nullptr;
    QComboBox* cboCharSpouse = nullptr;
    QComboBox* txtCharSiblings = nullptr;
    QComboBox* cboCharPartner = nullptr;
    QComboBox* cboCharRelationship = nullptr;
    QComboBox* cboCharAssociation = nullptr;
    QComboBox* cboPrimaryLocation = nullptr;
    QComboBox* cboPLGUID = nullptr; // hidden, parallel to cboPrimaryLocation
    // Pages 4, 5 and 11
    QPlainTextEdit* memCharNotes = nullptr;
    QLineEdit* txtCharCatchPhrase = nullptr;
    QLineEdit* txtCharMotivation = nullptr;
    QLineEdit* txtCharGoal = nullptr;
    QLineEdit* txtCharFavFood = nullptr;
    QLineEdit* txtCharFavDrink = nullptr;
    QLineEdit* txtCharFavColor = nullptr;
    QPlainTextEdit* memCharBio = nullptr;
    QPlainTextEdit* memCharPhysicalDesc = nullptr;
    // Page 6
    QToolBar* tbConnections = nullptr;
    QTreeWidget* lvConnections = nullptr;
    // Page 7
    TMediaPage* media = nullptr;
    // Page 8
    QToolBar* tbLinkedFiles = nullptr;
    QTreeWidget* lvAttach = nullptr;
    // Page 9
    TElementColorButton* cbCharFore = nullptr;
    TElementColorButton* cbCharBack = nullptr;
    QListWidget* lvCharFlag = nullptr;
    // Page 12
    TAbilityList* abilities = nullptr;
    // All pages
    QLineEdit* txtCharTags = nullptr;

    QAction* actFileNew = nullptr;
    QAction* actFileOpen = nullptr;
    QAction* actFileSave = nullptr;
    QAction* actFileSaveAs = nullptr;
    QAction* actFileExportHTMLCharSheet = nullptr;
    QAction* actFileSettings = nullptr;
    QAction* actFileExit = nullptr;
    QAction* actEditCopyGUID = nullptr;
    QAction* actEditPasteName = nullptr;
    QAction* actToolsNameGenerator = nullptr;
    QAction* actHelpContents = nullptr;
    QAction* actHelpAbout = nullptr;

    // A remembered drop-down: its settings section, the drop-down and its cog button.
    struct TRemembered {
        const char* section;
        QComboBox* combo;
        QToolButton* cog;
    };
    const std::vector<TRemembered>& remembered() const { return remembered_; }

    const TElementEditorContext& context() const { return context_; }

protected:
    void showEvent(QShowEvent* event) override;
    QStringList keptValues() const override { return {QString::number(flag())}; }

private:
    // The flag chosen on the View Style page (-1 for none), and back.
    int flag() const;
    void setFlag(int flag);
    void buildMenus();
    QWidget* buildCharacterPage();
    QWidget* buildPhysicalPage();
    QWidget* buildOtherPage();
    QWidget* buildRelationsPage();
    QWidget* buildNotesPage();
    QWidget* buildBiographyPage();
    QWidget* buildConnectionsPage();
    QWidget* buildMediaPage();
    QWidget* buildLinkedFilesPage();
    QWidget* buildViewStylePage();
    QWidget* buildPhysicalDescriptionPage();
    QWidget* buildAbilitiesPage();
    void buildSelector();
    QComboBox* rememberedCombo(QWidget* page, const char* name, const char* section, const char* cogName);
    void addConnectionRow(const TConnectionEntry& c, const std::string& displayName);
    void addAttachRow(const std::string& path);
    // The display name of the work's character with that GUID (any case); empty when none.
    std::string characterName(const std::string& guid) const;
    // Column widths of the three row lists, section "CharacterDialog".
    void readColumnWidths();
    void writeDialogSettings();

    TElementEditorContext context_;
    std::vector<TRemembered> remembered_;
    // What the dialog shows of the settings (its remembered lists, its switches and column widths)
    // and what the writer leaves: its close writes only what the writer changed.
    std::unique_ptr<TSettingsEdit> shownSettings_;
    bool FirstShow = true;
};

// The help page of the type (false) or sub-type (true) field, as its lines.
std::vector<std::string> CharacterTypeHelpLines(bool subType);
