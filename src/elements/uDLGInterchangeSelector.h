#pragma once
// The check list through which the interchange exports and imports take the entries to carry.
#include <QDialog>

#include <string>
#include <vector>

class QDialogButtonBox;
class QToolBar;
class QToolButton;
class QTreeWidget;

class TfrmDLGSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGSelect(QWidget* parent = nullptr);

    // One ticked row per GUID: the name, and the GUID in the hidden column.
    void AddRow(const std::string& name, const std::string& guid);
    // The GUIDs of the ticked rows, in row order.
    std::vector<std::string> Ticked() const;

    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();

    QToolBar* tbSelector = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QTreeWidget* lvSelect = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
};

// Shows the GUIDs with the names their sections hold in the INI file `fileName` under the key
// of each routine and keeps the ticked ones on OK. Nothing is shown, and `guids` stays, when the
// file name is empty or names no file; Cancel keeps `guids` too.
void SelectInterchangeElements(const std::string& fileName, std::vector<std::string>& guids); // DisplayName
void SelectInterchangeNotes(const std::string& fileName, std::vector<std::string>& guids);    // Title
void SelectInterchangeWords(const std::string& fileName, std::vector<std::string>& guids);    // Word
