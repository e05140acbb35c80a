#pragma once
// The note editor: title, summary, link, tags and the body in bracket-tag markup, with its own
// tag commands, a preview tab and an HTML export.
#include "elements/ElementDialog.h"

#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TOpenWork;
class TProgramSettings;
class MarkupFront;
class QAction;
class THeaderBar;
class THtmlPanel;
class TWriterLabel;

class TfrmDLGNotes : public TElementDialog {
    Q_OBJECT
public:
    // The main window gives the export folder, the converters and the about box.
    // `helpAbout`: the program's About command, which the editor's own About runs.
    TfrmDLGNotes(TOpenWork& work, const TProgramSettings& prefs, MarkupFront& markup, QAction* helpAbout,
                 QWidget* parent = nullptr);

    QAction* action(const char* name) const;

    void actFileNewExecute();
    void actFileOpenExecute();
    void actFileSaveAsExecute();
    // The page of the fields as they stand, the body through the work's variables and the converter.
    void actFileExportExecute();
    // Wraps the selection in the pair (the empty pair at the caret without one).
    void wrapSelection(const char* open, const char* close);
    void actFormatSceneExecute();
    void actFormatBreakExecute();
    void btnCharCopyIDClick();
    void btnRelatedLinkOpenClick();
    void btnTagClick();
    void pcNotesChange();
    void tmrUpdateTimer();
    void tmrUpdateHeaderTimer();

    TWriterLabel* stNoteName = nullptr;
    QLineEdit* txtNoteTitle = nullptr;
    QLineEdit* txtNoteID = nullptr;
    QToolButton* btnCharCopyID = nullptr;
    QLineEdit* txtNoteSummary = nullptr;
    QLineEdit* txtNoteURL = nullptr;
    QToolButton* btnRelatedLinkOpen = nullptr;
    QLineEdit* txtNoteTags = nullptr;
    QToolButton* btnTag = nullptr;
    QTabWidget* pcNotes = nullptr;
    QWidget* tsNote = nullptr;
    QWidget* tsPreview = nullptr;
    QToolBar* tbNotes = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    THeaderBar* hdrNote = nullptr;
    THtmlPanel* htmPreview = nullptr;
    QMenu* popNoteEdit = nullptr;
    QTimer* tmrUpdate = nullptr;
    QTimer* tmrUpdateHeader = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    void buildMenus(QWidget* menuHost);

    TOpenWork& work_;
    const TProgramSettings& prefs_;
    MarkupFront& markup_;
    QAction* helpAbout_;
};
