#pragma once
// The dialog that takes a new quick-correct entry: the form to correct and its correction.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TWordLists;
struct TLookupAddresses;

class TfrmDLGAddToQuick : public QDialog {
    Q_OBJECT
public:
    // `lists` gives the look-up buttons their suggestions (none without it); `searchAddress` is
    // the web search the search buttons open.
    TfrmDLGAddToQuick(TWordLists* lists, std::string searchAddress, QWidget* parent = nullptr);

    QLineEdit* txtToCorrect = nullptr;
    QToolButton* btnLookup = nullptr;
    QToolButton* btnSearchGoogleToCorrect = nullptr;
    QToolButton* btnPasteToCorrect = nullptr;
    QLineEdit* txtCorrection = nullptr;
    QToolButton* btnLookupCorrection = nullptr;
    QToolButton* btnSearchGoogleCorrection = nullptr;
    QToolButton* btnPasteCorrection = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* tmrUpdate = nullptr;

    void tmrUpdateTimer();
    void btnLookupClick();
    void btnLookupCorrectionClick();
    void btnPasteToCorrectClick();
    void btnPasteCorrectionClick();
    void btnSearchGoogleToCorrectClick();
    void btnSearchGoogleCorrectionClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lookupInto(QLineEdit& checked, QLineEdit& target);
    void search(const QLineEdit& field);
    TWordLists* lists_;
    std::string searchAddress_;
};
