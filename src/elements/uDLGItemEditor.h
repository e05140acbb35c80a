#pragma once
// The item editor: one item of the story bible. Callers fill it from a record and read it back on OK.
#include "elements/ElementEditorBase.h"
#include "elements/PlaceRecords.h"

class QListWidget;
class TAbilityList;

class TfrmDLGItemEditor : public TElementEditorBase {
    Q_OBJECT
public:
    TfrmDLGItemEditor(QWidget* owner, const TElementEditorContext& context);

    void setRecord(const TItemRecord& record);
    TItemRecord record() const;

    void btnClassMRUClick();
    // The item sheet: an HTML page of the item's details, abilities and notes.
    void ToolButton3Click();

    QComboBox* cboItemBelongsTo = nullptr;
    QComboBox* cboItemClass = nullptr;
    QToolButton* btnClassMRU = nullptr;
    QComboBox* cboItemAffliation = nullptr;
    QPlainTextEdit* memItemDesc = nullptr;
    QPlainTextEdit* memItemNotes = nullptr;
    QListWidget* lvCharFlag = nullptr;
    TAbilityList* abilities = nullptr;

protected:
    void rememberLists(TSettingsEdit& settings) override;
};

// The item classes the editor always offers, before the remembered ones.
const TStrings& BuiltInItemClasses();
