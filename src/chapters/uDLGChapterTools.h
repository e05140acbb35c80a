#pragma once
// The chapter manager's renumbering dialog and version dialog, and the title renumbering rule.
#include <QDialog>

#include <string>
#include <utility>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

// Renumbering options as the dialog shows them.
struct TRenumberOptions {
    std::string ChapterText = "Chapter";
    int StartNumber = 0;
    std::string Separator = "-";
    bool Lead10 = false;
    bool Lead100 = false;
};

// The text before the first `separator` and the text after it, both trimmed; without the
// separator the text unchanged and an empty rest.
std::pair<std::string, std::string> SplitAtSeparator(const std::string& text, const std::string& separator);
// The title of the row numbered `number`: chapter text, number, separator and the old title's rest.
std::string RenumberedTitle(const std::string& oldTitle, int number, const TRenumberOptions& options);

class TfrmDLGChapterRenumber : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGChapterRenumber(QWidget* parent = nullptr);

    QLineEdit* txtChapterText = nullptr;
    QSpinBox* seStartNumber = nullptr;
    QLineEdit* txtSep = nullptr;
    QCheckBox* chkLeadingZero10 = nullptr;
    QCheckBox* chkLeadingZero100 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;

    void setOptions(const TRenumberOptions& o);
    TRenumberOptions options() const;
    void chkLeadingZero10Click();
    void chkLeadingZero100Click();
    void tmrUpdateTimer();
};

class TfrmDLGVersionProp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGVersionProp(const QString& dateTime, QWidget* parent = nullptr);

    QLineEdit* txtDateTime = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtNotes = nullptr;
};
