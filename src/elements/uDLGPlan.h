#pragma once
// The plan entry editor: title, summary, associated chapter, status, word goal, primary
// viewpoint and the plan text; it can show the associated chapter while it stays open.
#include "elements/ElementDialog.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolBar;
class QToolButton;
class TOpenWork;
class QTreeWidget;
class TWriterLabel;

// What the plan editor takes of the open work and of the window's lists.
struct TPlanEditorLinks {
    TOpenWork* Work = nullptr;
    // The character list the drop-downs are filled from, in row order (the chapters come from the
    // work, in its order).
    const QTreeWidget* Characters = nullptr;
    // Shows the chapter with that GUID in the chapter editor; false when no chapter has it.
    std::function<bool(const std::string& guid)> ShowChapter;
};

class TfrmDLGPlan : public TElementDialog {
    Q_OBJECT
public:
    explicit TfrmDLGPlan(TPlanEditorLinks links, QWidget* parent = nullptr);

    // Fills the chapter and character drop-downs from the main window's lists, in row order.
    void FormCreate();
    // The GUID chosen in the hidden list, "" for none.
    std::string AssociatedGUID() const;
    std::string ViewPointGUID() const;
    // Chooses the entry whose GUID equals `guid` (letter case ignored); none when no entry does.
    void SelectAssociated(const std::string& guid);
    void SelectViewPoint(const std::string& guid);

    void cboAssociatedClick();
    void cboPrimaryVPClick();
    void tmrUpdateTimer();
    void btnGotoClick();
    void btnNewClick();
    void btnOpenClick();
    void btnSaveAsClick();
    void btnCharCopyIDClick();
    void ToolButton3Click();

    TWriterLabel* stCharName = nullptr;
    QLineEdit* txtGUID = nullptr;
    QToolButton* btnCharCopyID = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtSummary = nullptr;
    QComboBox* cboAssociated = nullptr;
    QComboBox* cboAssociatedGUID = nullptr;
    QToolButton* btnGoto = nullptr;
    QComboBox* cboStatus = nullptr;
    QSpinBox* seChapterGoal = nullptr;
    QComboBox* cboPrimaryVP = nullptr;
    QComboBox* cboVPGUID = nullptr;
    QToolBar* tbPlan = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnOpen = nullptr;
    QToolButton* btnSaveAs = nullptr;
    QToolButton* btnCut = nullptr;
    QToolButton* btnCopy = nullptr;
    QToolButton* btnPaste = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QPlainTextEdit* memPlan = nullptr;
    QTimer* tmrUpdate = nullptr;
    QPushButton* btnOK = nullptr;

private:
    TPlanEditorLinks links_;
};
