#pragma once
// The modeless search window over every chapter: lists the chapters holding a term and opens
// them on a double-click. Frees itself when closed.
#include <QDialog>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TfrmMain;

class TfrmDLGSearchDocument : public QDialog {
    Q_OBJECT
public:
    TfrmDLGSearchDocument(TfrmMain& main, QWidget* parent = nullptr);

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
    TfrmMain& main_;
};
