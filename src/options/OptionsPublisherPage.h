#pragma once
// The options dialog's page "Publisher Manager": the publisher records of the settings
// file, each command writing the file at once.
#include <QObject>

#include <memory>
#include <string>

class QTreeWidget;
class TBigIniFile;
class TfrmDLGOptions;
class TSettingsEdit;
struct TPublisherRecord;

class TPublisherPage : public QObject {
    Q_OBJECT
public:
    // Takes over the dialog's list `lvPublishers`: its columns, the tool bar and the two notes.
    // The list the rows show is the one the settings hold now (the rows filled from it, or by
    // LoadPublisherList).
    TPublisherPage(TfrmDLGOptions& dlg, TBigIniFile& settings);
    ~TPublisherPage() override;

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
    // The list and the records as the page showed them and as the writer leaves them: each command
    // writes only what the writer changed.
    std::unique_ptr<TSettingsEdit> edit_;
};

// The list's columns: "Display Name", "Name", "Contact", "E-Mail", "Website" and the hidden GUID.
inline constexpr int kPublisherGuidColumn = 5;
void SetPublisherColumns(QTreeWidget& list);
// Sets a row's caption and sub-items from a record.
void ShowPublisherRow(class QTreeWidgetItem& row, const TPublisherRecord& r);
