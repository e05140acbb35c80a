#pragma once
// The options dialog's recent-lists page: thirteen remembered lists of the settings file, one
// shown at a time, read and written straight in the settings file.
#include <QObject>
#include <memory>
#include <string>

class QComboBox;
class QListWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TfrmDLGOptions;
class TSettingsEdit;

// The lists by their index in the selector.
enum TRecentList {
    rlRecentDocuments = 0, rlEyeColor, rlHairColor, rlComplexion, rlAncestry, rlRace, rlGenus, rlOrgType,
    rlCategories, rlSeries, rlCustomExports, rlConnections, rlNamesCapital, kRecentListCount
};

// The settings section of a list.
const char* RecentListSection(int index);

class TRecentListsPage : public QObject {
    Q_OBJECT
public:
    TRecentListsPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout);
    ~TRecentListsPage() override;

    QComboBox* cboMRU = nullptr;
    QToolBar* tbCats1 = nullptr;
    QToolButton* btnMRUAdd = nullptr;
    QToolButton* btnMRUEdit = nullptr;
    QToolButton* btnMRUDelete = nullptr;
    QToolButton* btnMRUSave = nullptr;
    QToolButton* btnMRUCheck = nullptr;
    QToolButton* btnMRUTrim = nullptr;
    QListWidget* lbMRU = nullptr;

    // The list shown; -1 before the first is loaded.
    int ShownIndex = -1;

    // Writes the shown list back when it was changed here, then loads the chosen one.
    void cboMRUClick();
    // Writes the shown list back when it was changed here (the dialog's OK); false after telling
    // the user it could not.
    bool keepChanges();
    void btnMRUAddClick();
    void btnMRUEditClick();
    void btnMRUDeleteClick();
    void btnMRUSaveClick();
    void btnMRUCheckClick();
    void btnMRUTrimClick();

private:
    bool holds(const QString& entry) const;
    // Erases the "Export_" section of each custom export name and saves the file.
    void eraseExportSections(const QStringList& names);
    // Writes what the writer changed in the shown list (what another copy wrote meanwhile stays);
    // false when it could not (said where every write of the settings is).
    bool writeShown();
    TfrmDLGOptions& dlg_;
    // The lists as the page showed them and as the writer leaves them.
    std::unique_ptr<TSettingsEdit> edit_;
    // Changed since it was loaded or saved: only then does choosing a list write it back, so a
    // list that another page wrote meanwhile is not overwritten by an unchanged copy.
    bool changed_ = false;
};
