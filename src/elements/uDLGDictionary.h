#pragma once
// The dictionary entry editor: the word (or its spellings), the meaning, a link and tags.
#include "elements/ElementDialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class TOpenWork;
class TProgramSettings;
class TWriterLabel;

class TfrmDLGDictionary : public TElementDialog {
    Q_OBJECT
public:
    // The work gives the export folder its file commands start in; the settings the tag list and
    // the web search.
    TfrmDLGDictionary(TOpenWork& work, TProgramSettings& prefs, QWidget* parent);

    void tmrUpdateTimer();
    void btnRelatedLinkOpenClick();
    void btnTagClick();
    void btnTag1Click();
    void btnCharCopyIDClick();
    void btnNewClick();
    void btnOpenClick();
    void btnSaveAsClick();
    // Opens the web search of the word.
    void ToolButton1Click();

    TWriterLabel* stDictName = nullptr;
    QLineEdit* txtDictID = nullptr;
    QToolButton* btnCharCopyID = nullptr;
    QLineEdit* txtDictWord = nullptr;
    QToolButton* btnTag = nullptr;
    QPlainTextEdit* memDict = nullptr;
    QLineEdit* txtDictURL = nullptr;
    QToolButton* btnRelatedLinkOpen = nullptr;
    QLineEdit* txtDictTags = nullptr;
    QToolButton* btnTag1 = nullptr;
    QToolBar* tbDictionary = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnOpen = nullptr;
    QToolButton* btnSaveAs = nullptr;
    QToolButton* btnCut = nullptr;
    QToolButton* btnCopy = nullptr;
    QToolButton* btnPaste = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QTimer* tmrUpdate = nullptr;
    QPushButton* btnOK = nullptr;

private:
    TOpenWork& work_;
    TProgramSettings& prefs_;
};
