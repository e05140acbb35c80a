#pragma once
// The ideas search dialog: a term, the fields to look in and the case option.
#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;

class TfrmDLGIdeaSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGIdeaSearch(QWidget* owner);

    QLineEdit* txtSearchTerm = nullptr;
    // "Title", "Author", "Summary", "Tags - (Case Insensitive!)", "Notes", "Related Fandom".
    QListWidget* lbFields = nullptr;
    QCheckBox* chkCaseSensitive = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    bool fieldChecked(int index) const;
    void setFieldChecked(int index, bool on);
};
