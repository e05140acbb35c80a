#pragma once
// The new-project wizard: three pages asking for the file name and the basic properties.
#include <QDialog>
#include <QStringList>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;


class TfrmWizNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWizNewProject(QWidget* owner);

    QLabel* imgWizard = nullptr;
    QStackedWidget* nbWizard = nullptr;
    QLineEdit* feFilename = nullptr;
    QToolButton* feFilenameButton = nullptr;
    QLineEdit* txtProj_Title = nullptr;
    QLineEdit* txtProj_Author = nullptr;
    QLineEdit* txtProj_WWW = nullptr;
    QComboBox* cboProj_Category = nullptr;
    QComboBox* cboProj_SubCategory = nullptr;
    QComboBox* cboProj_Rating = nullptr;
    QLineEdit* txtProj_Copyright = nullptr;
    QLineEdit* txtProj_EMail = nullptr;
    QPushButton* btnComplete = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
    QProgressBar* pbWizard = nullptr;
    QTimer* tmrUpdateButtonsEtc = nullptr;

    // The folder the file-name dialog starts in.
    QString InitialDir;

    // Replaces the entries of both category boxes.
    void setCategories(const QStringList& categories);
    // The box's entry at `index`; -1 selects none (an editable box then shows no text).
    static void selectPosition(QComboBox* box, int index);
    // The position of the box's text among its entries; -1 when the text is not one of them.
    static int textPosition(const QComboBox* box);

    void FormCreate();
    void btnBackClick();
    void btnNextClick();
    // The file-name field's browse button.
    void feFilenameButtonClick();
    void feFilenameAcceptFileName(const QString& chosen);
    void feFilenameExit();
    void tmrUpdateButtonsEtcTimer();
    // The copyright notice made from the author follows the author field.
    void txtProj_AuthorChange(const QString& author);

    // Settles the typed file name: a bare name goes into the start folder, a missing folder is
    // created after a question, an existing file is replaced only after a question. False keeps
    // the wizard on the name's page with the name as typed.
    bool confirmFileName();

private:
    void fillTitleFromFileName();
    QString confirmedName_;
    QString shownAuthor_;
};
