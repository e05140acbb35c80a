#pragma once
// The recycle-bin window: lists the binned chapters of the open work and puts one back into the
// chapter list, deletes chosen ones for good, or empties the bin.
#include <QDialog>

#include <functional>
#include <string>

class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBigIniFile;

class TfrmDLGRecycleBin : public QDialog {
    Q_OBJECT
public:
    // Puts the chapter with this id and title back into the chapter list and shows it; false when
    // it could not (the chapter then stays in the bin).
    using RestoreFn = std::function<bool(const std::string& id, const std::string& title)>;

    TfrmDLGRecycleBin(TBigIniFile& doc, RestoreFn restore, QWidget* parent = nullptr);

    QTreeWidget* lvRecycle = nullptr;
    QToolBar* tbRecycle = nullptr;
    QMenu* popRecycle = nullptr;

    // Fills the list from the work's "RecycleBin" list.
    void LoadRecycleBin();
    // Writes the rows back as the list and writes the file; false (after a warning) on failure.
    bool SaveRecycleBin();

    void btnRestoreChapterClick();
    void btnDeleteSelectedChaptersClick();
    void btnClearTheRecycleBinClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void btnSelectInvertClick();
    void btnCloseClick();

    // Every way of closing the window writes the list.
    void done(int result) override;

private:
    void deleteForGood(QTreeWidgetItem* row);
    void addCommand(const char* name, const QString& hint, const QString& caption, const QKeySequence& keys,
                    void (TfrmDLGRecycleBin::*handler)());

    TBigIniFile& doc_;
    RestoreFn restore_;
};
