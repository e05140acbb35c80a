#pragma once
// The options dialog's page "Publisher Manager": the publisher records of the settings
// file, each command writing the file at once.
#include <QObject>

#include <string>

class QTreeWidget;
class TBigIniFile;
class TfrmDLGOptions;
struct TPublisherRecord;

class TPublisherPage : public QObject {
    Q_OBJECT
public:
    // Takes over the dialog's list `lvPublishers`: its columns, the tool bar and the two notes.
    TPublisherPage(TfrmDLGOptions& dlg, TBigIniFile& settings);

    void LoadPublisherList();
    void SavePublisherList();
    void btnAddPublisherClick();
    void btnEditPublisherClick();
    void btnDeletePublisherClick();
    void lvPublishersDblClick();

    QTreeWidget* lvPublishers = nullptr;

private:
    TfrmDLGOptions& dlg_;
    TBigIniFile& settings_;
};

// The list's columns: "Display Name", "Name", "Contact", "E-Mail", "Website" and the hidden GUID.
inline constexpr int kPublisherGuidColumn = 5;
void SetPublisherColumns(QTreeWidget& list);
// Sets a row's caption and sub-items from a record.
void ShowPublisherRow(class QTreeWidgetItem& row, const TPublisherRecord& r);
