#pragma once
// The tag-list editor: a comma-separated line shown as one tag a row.
#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;
class TBigIniFile;

class TfrmDLGTagEdit : public QDialog {
    Q_OBJECT
public:
    // `settings` holds the global tag cloud that the global tags button offers (none without it).
    explicit TfrmDLGTagEdit(const TBigIniFile* settings, QWidget* parent = nullptr);

    // Fills the list from `line`; empty pieces stay as blank rows unless `dropEmpty`.
    void SetLine(const std::string& line, bool dropEmpty);
    // The non-blank rows, unchanged, joined by ",".
    std::string Line() const;
    // The dress of the word field editor: its title and caption, no global tags.
    void SetWordMode();

    void btnTag_AddClick();
    void btnTag_EditClick();
    void btnTag_DeleteClick();
    // Appends each tag ticked in the global tag selector that no row holds yet.
    void btnGlobalTagsClick();

    QLabel* stTag = nullptr;
    QLineEdit* txtTag = nullptr;
    QToolButton* btnTag_Edit_Add = nullptr;
    QListWidget* lbTags = nullptr;
    QToolBar* tbTags = nullptr;
    QToolButton* btnTag_Add = nullptr;
    QToolButton* btnTag_Edit = nullptr;
    QToolButton* btnTag_Delete = nullptr;
    QToolButton* btnGlobalTags = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TBigIniFile* settings_;
};

// The edited line on OK; `tags` unchanged on any other close. The global tags button offers the
// cloud kept in `settings`.
std::string EditTagList(const std::string& tags, const TBigIniFile& settings);
// The edited line on OK; nothing on any other close, for callers that act only on a choice.
std::optional<std::string> ChooseTagList(const std::string& tags, const TBigIniFile& settings);
std::string EditWordField(const std::string& words);
