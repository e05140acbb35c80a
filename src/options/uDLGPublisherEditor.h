#pragma once
// The one-record editor of a publisher: the callers fill and read its controls; it
// owns no data.
#include <QDialog>

#include "tools/PublisherRecords.h"

#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmDLGPublisherEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGPublisherEditor(QWidget* parent = nullptr);

    // Fills every control from the record (GUID included); `record` reads them back.
    void setRecord(const TPublisherRecord& r);
    TPublisherRecord record() const;

    void FormCreate();
    // Puts the GUID on the clipboard as plain text.
    void btnGenCopyGUIDClick();
    // "mailto:" + the address, when it holds "@".
    void btnBook_EmailPublisherContactClick();
    // The website and the posting URL, by the link rule of LaunchLink.
    void btnBook_PublisherWWWClick();
    void btnBook_PublisherWWW1Click();

    QLineEdit* txtBook_PublisherGUID = nullptr;
    QLineEdit* txtBook_PublisherTitle = nullptr;
    QLineEdit* txtBook_PublisherName = nullptr;
    QTabWidget* pcPublisher = nullptr;
    QLineEdit* txtBook_PublisherContact = nullptr;
    QLineEdit* txtBook_PublisherEMail = nullptr;
    QLineEdit* txtBook_PublisherWebsite = nullptr;
    QLineEdit* txtPublisher_PostingURL = nullptr;
    QLineEdit* txtBook_PublisherTelephone = nullptr;
    QLineEdit* txtBook_PublisherCell = nullptr;
    QLineEdit* txtBook_PublisherFax = nullptr;
    QLineEdit* txtBook_PublisherStreet01 = nullptr;
    QLineEdit* txtBook_PublisherStreet02 = nullptr;
    QLineEdit* txtBook_PublisherTown = nullptr;
    QLineEdit* txtBook_PublisherCounty = nullptr;
    QLineEdit* txtBook_PublisherCountry = nullptr;
    QLineEdit* txtBook_PublisherZIP = nullptr;
    QPlainTextEdit* memBook_PublisherGuidelines = nullptr;
    QPlainTextEdit* memBook_PublisherInstructions = nullptr;
    QComboBox* cboBook_PublisherPreferedFormat = nullptr;
    QListWidget* lbFormats = nullptr;
    QLineEdit* fePublisher_CTFFile = nullptr;
    QPushButton* btnGenCopyGUID = nullptr;
    QPushButton* btnBook_EmailPublisherContact = nullptr;
    QPushButton* btnBook_PublisherWWW = nullptr;
    QPushButton* btnBook_PublisherWWW1 = nullptr;
    QPushButton* btnCTFBrowse = nullptr;
};
