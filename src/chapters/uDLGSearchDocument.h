#pragma once
// The modeless search window over every chapter: lists the chapters holding a term and opens
// them on a double-click. Frees itself when closed.
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TOpenWork;
class TProgramSettings;
class TSettingsEdit;

// What the search window takes of the program: the work whose chapters it searches, the settings
// that keep its last term and options, the chapter list, the quick search list and box that show
// the results too, and the chapter switch to the row selected in the chapter list.
struct TSearchDocumentLinks {
    TOpenWork* Work = nullptr;
    TProgramSettings* Prefs = nullptr;
    QTreeWidget* ChapterList = nullptr;
    QTreeWidget* QuickSearchList = nullptr;
    QLineEdit* QuickSearchBox = nullptr;
    std::function<void()> ShowSelectedChapter;
};

class TfrmDLGSearchDocument : public QDialog {
    Q_OBJECT
public:
    TfrmDLGSearchDocument(TSearchDocumentLinks links, QWidget* parent = nullptr);
    ~TfrmDLGSearchDocument() override;

    void setTerm(const QString& term);
    void btnSearchClick();
    void lvResultsDblClick();
    // "Search" only while the term is not blank.
    void tmrUpateTimer();

    QComboBox* txtSearch;
    QListWidget* lbOptions; // "Ignore Case", "Whole Word"
    QPushButton* btnSearch;
    QProgressBar* pbar;
    QTreeWidget* lvResults;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    bool option(int i) const;
    TSearchDocumentLinks links_;
    // The term and options as the window showed them: its close writes only what the writer changed.
    std::unique_ptr<TSettingsEdit> edit_;
};
