#pragma once
// The options dialog's dictionary page: the words the spelling check knows, edited on the page
// and taken into the dictionary by the transfer after OK.
#include <QObject>
#include <string>
#include <vector>

class QListWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TfrmDLGOptions;

using TStrings = std::vector<std::string>;

class TDictionaryPage : public QObject {
    Q_OBJECT
public:
    TDictionaryPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout);

    QToolBar* tbDict = nullptr;
    QToolButton* ToolButton1 = nullptr; // add
    QToolButton* ToolButton4 = nullptr; // edit
    QToolButton* ToolButton6 = nullptr; // delete
    QToolButton* btnImportDict = nullptr;
    QToolButton* btnExportDict = nullptr;
    QToolButton* btnSortDict = nullptr;
    QToolButton* btnClearDictionary = nullptr;
    QListWidget* lbDict = nullptr;

    void setWords(const TStrings& words);
    TStrings words() const;

    void ToolButton1Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void btnImportDictClick();
    void btnExportDictClick();
    void btnSortDictClick();
    void btnClearDictionaryClick();

private:
    // Sorts the items once, without regard to case; later additions go to the end.
    void sortItems();
    bool holds(const QString& word) const;
    TfrmDLGOptions& dlg_;
};
