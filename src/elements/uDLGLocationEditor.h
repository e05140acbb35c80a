#pragma once
// The location editor: one place of the story bible, on the item editor's pages without the class,
// the abilities and the sheet.
#include "elements/ElementEditorBase.h"
#include "elements/PlaceRecords.h"

class QListWidget;

class TfrmDLGLocationEditor : public TElementEditorBase {
    Q_OBJECT
public:
    TfrmDLGLocationEditor(QWidget* owner, const TElementEditorContext& context);

    void setRecord(const TLocationRecord& record);
    TLocationRecord record() const;
    // Shows one linked picture and makes it current.
    void LoadLocationImage(const std::string& path);

    QComboBox* cboLocationBelongsTo = nullptr;
    QComboBox* cboLocationAffliation = nullptr;
    QPlainTextEdit* memLocationDesc = nullptr;
    QPlainTextEdit* memLocationNotes = nullptr;
    QListWidget* lvLocationFlag = nullptr;
};
