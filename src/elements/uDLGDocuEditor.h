#pragma once
// The research document editor: title, summary, the row's colours and the text in bracket-tag
// markup, with tag wraps, the macro menu, file commands, a copy as HTML and a spell check of the
// selected word.
#include "elements/ElementDialog.h"

#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class TOpenWork;
class TProgramSettings;
class MarkupFront;
class ChaptersFront;
class THeaderBar;

class TfrmDLGDocu : public TElementDialog {
    Q_OBJECT
public:
    // The markup gives the page preview; the chapters' word lists check the spelling.
    TfrmDLGDocu(TOpenWork& work, const TProgramSettings& prefs, MarkupFront& markup, ChaptersFront& chapters,
                QWidget* parent = nullptr);

    QAction* action(const char* name) const;
    // The colour texts of the two buttons ("clBlack", "$00..." and the like), and back.
    std::string ForegroundText() const;
    std::string BackgroundText() const;
    void SetColours(const std::string& foreground, const std::string& background);

    void wrapSelection(const char* open, const char* close);
    void btnNewClick();
    void btnOpenClick();
    void btnSaveAsClick();
    void actEditCopyToHTMLExecute();
    void actEditSpellCheckWordExecute();
    void btnCharCopyIDClick();
    void mnuMacroInsertClick(const QString& macro);
    void memDictSelectionChange();
    void tmrUpdateTimer();

    QLineEdit* txtDictID = nullptr;
    QToolButton* btnCharCopyID = nullptr;
    QLineEdit* txtDocuTitle = nullptr;
    QLineEdit* txtDocuSummary = nullptr;
    QPushButton* cbFG = nullptr;
    QPushButton* cbBG = nullptr;
    QPlainTextEdit* memDict = nullptr;
    THeaderBar* hdrDocu = nullptr;
    QToolBar* tbDictionary = nullptr;
    QToolButton* btnMacroDropDown = nullptr;
    QMenu* popMacroDropDown = nullptr;
    QMenu* popEditor = nullptr;
    QTimer* tmrUpdate = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    QStringList keptValues() const override { return {foreground_, background_}; }

private:
    void buildActions();
    void buildMenus();
    void chooseColour(QPushButton* button, const QString& caption);
    // Shortens a selection that ends in a blank by that blank.
    void dropTrailingBlank();

    TOpenWork& work_;
    const TProgramSettings& prefs_;
    MarkupFront& markup_;
    ChaptersFront& chapters_;
    QString foreground_;
    QString background_;
};
