#pragma once
// The organisation editor: one organisation with its goals, texts, pictures and members.
#include "elements/ElementEditorBase.h"
#include "elements/PlaceRecords.h"

class QToolBar;

class TfrmDLGOrganizationEditor : public TElementEditorBase {
    Q_OBJECT
public:
    TfrmDLGOrganizationEditor(QWidget* owner, const TElementEditorContext& context);

    // Members whose GUID names no character of the work are not shown, so OK drops them.
    void setRecord(const TOrganizationRecord& record);
    TOrganizationRecord record() const;

    void btnTypeMRUClick();
    void ToolButton2Click(); // add a member
    void ToolButton5Click(); // edit the selected member
    void ToolButton7Click(); // delete the selected members
    void ToolButton9Click(); // clear the members

    QComboBox* cboOrgBelongsTo = nullptr;
    QComboBox* cboOrgAffliation = nullptr;
    QPlainTextEdit* memOrgDesc = nullptr;
    QLineEdit* txtOrgGoal = nullptr;
    QComboBox* cboOrgType = nullptr;
    QToolButton* btnTypeMRU = nullptr;
    QLineEdit* txtOrgMissionStatementSummary = nullptr;
    QPlainTextEdit* memOrgMotivations = nullptr;
    QPlainTextEdit* memOrgMissionStatement = nullptr;
    QPlainTextEdit* memOrgBio = nullptr;
    QPlainTextEdit* memOrgNotes = nullptr;
    QToolBar* tbMembers = nullptr;
    QTreeWidget* lvMembers = nullptr;

protected:
    void rememberLists(TSettingsEdit& settings) override;

private:
    void setMemberRow(QTreeWidgetItem* row, const std::string& name, const TMemberEntry& m);
};

// The organisation types the editor always offers, before the remembered ones.
const TStrings& BuiltInOrganizationTypes();
