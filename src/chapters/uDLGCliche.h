#pragma once
// The cliché entry dialog and the cliché manager.
#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

using TStrings = std::vector<std::string>;

class TfrmDLGClicheEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGClicheEdit(QWidget* parent = nullptr);
    QPlainTextEdit* memPhrase = nullptr;
    QPlainTextEdit* memReplacement = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* tmrUpdate = nullptr;
    void tmrUpdateTimer();
    // Closes with OK only when the entry can be kept as typed; otherwise says why and stays open.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class TfrmDLGCliche : public QDialog {
    Q_OBJECT
public:
    // `exportDir`: where the import and export file windows start.
    explicit TfrmDLGCliche(std::string exportDir, QWidget* parent = nullptr);
    QTreeWidget* lvPhrases = nullptr;

    // Rows from the record lines that have two fields.
    void SetLines(const TStrings& lines);
    // One record line per row, in the shown order.
    TStrings Lines() const;
    void AddRow(const QString& phrase, const QString& replacement);

    void actContentAddExecute();
    void actContentEditExecute();
    void actContentDeleteExecute();
    void actSelectAllExecute();
    void actSelectNoneExecute();
    void actSelectInvertExecute();
    void actFileImportExecute();
    void actFileExportExecute();

private:
    std::string exportDir_;
};
