#pragma once
// The macro editor: a name field, a value memo and the list of rows. The options dialog's
// global macros page and the work's own macro dialog both use it.
#include <QDialog>
#include <QObject>

class QBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class TBigIniFile;

class TMacroEditor : public QObject {
    Q_OBJECT
public:
    // Puts the fields and toolbars into `layout` in front of the existing list `rows`. Without
    // `enterStartsLine` the value is typed as one line: Enter starts none and lines do not wrap.
    TMacroEditor(QWidget* page, QBoxLayout* layout, QTreeWidget* rows, bool enterStartsLine);

    void fill(const TBigIniFile& ini);

    void btnAddClick();
    void btnDeleteClick();
    void btnEditClick();
    void btnTag_SaveClick();
    void btnZiza_EditorClick();
    void btnOpenZizaClick();
    void btnSaveZizaClick();
    void btnClearZizaClick();

    QLineEdit* txtName;
    QPlainTextEdit* memValue;
    QTreeWidget* lvTags;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterStartsLine_;
};

// The open work's own macros; OK writes them to the work file at once.
class TfrmDLGCustomTags : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGCustomTags(QWidget* parent = nullptr);
    TMacroEditor* editor = nullptr;
};
