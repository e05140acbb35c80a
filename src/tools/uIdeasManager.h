#pragma once
// The ideas manager window: the ideas of one ideas document as a list drawn in each idea's
// colours, with commands to add, edit, delete, search and select ideas and to keep copies of
// the document. Every command that changes data writes the document at once.
#include "tools/ToolListWindow.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class TBigIniFile;
class TfrmDLGIdeaEditor;
class TToolDocumentEdit;
using TStrings = std::vector<std::string>;
struct TIdea;
struct TIdeaRow;

// Item data roles of an idea row beyond its texts.
inline constexpr int kIdeaForeColorRole = Qt::UserRole + 1;
inline constexpr int kIdeaBackColorRole = Qt::UserRole + 2;
inline constexpr int kIdeaImageRole = Qt::UserRole + 3;

class TfrmIdeasManager : public TToolListWindow {
    Q_OBJECT
public:
    explicit TfrmIdeasManager(TToolWindowLinks links);
    ~TfrmIdeasManager() override;

    QToolBar* tbIdeas = nullptr;
    QMenu* popOpenMRU = nullptr;
    QTreeWidget* lvIdeas = nullptr;
    // Opens an associated file with the desktop's handler (tests replace it).
    std::function<bool(const QUrl&)> OpenUrl;
    // Runs on each idea editor before it is shown (tests answer it there).
    std::function<void(TfrmDLGIdeaEditor&)> OnEditorCreated;

    // False, with the reason shown, when the document is refused (cut short): nothing is written
    // then, and the window keeps the document it held (none when that was this one).
    bool LoadIdeasFile(const std::string& path);
    // Writes what the writer changed since the document was shown or last saved: "Contents" as the
    // rows are ordered, the ideas added, changed or deleted, the rows' check marks, the column widths
    // (tools/ToolDocumentEdit.h). Another copy's change of the document meanwhile stays.
    void SaveIdeasFile(const std::string& path);
    void NewIdeasFile();

    void actApplicationNewExecute();
    void actApplicationOpenExecute();
    void actAppSaveExecute();
    void actAppSaveCopyAsExecute();
    void actAppReloadExecute();
    void actAppCreateBackupExecute();
    void actAppExitExecute();
    void actContentAddExecute();
    void actContentEditExecute();
    void actContentDeleteExecute();
    void actContentLaunchExecute();
    void actSelectStatusIdeaExecute();
    void actSelectStatusWorkingExecute();
    void actSelectStatusCompleteExecute();
    void actSelectAllExecute();
    void actSelectNoneExecute();
    void actSelectInvertExecute();
    void actSelectCompleteExecute();
    void actToolsSearchExecute();
    void actHelpAboutExecute();
    void popOpenMRUPopup();
    void tmrUpdateTimer() override;

private:
    void buildMenus();
    QTreeWidgetItem* currentRow() const;
    void fillRow(QTreeWidgetItem* row, const TIdeaRow& idea);
    void selectByStatus(const std::string& status);
    void setIdeasFileName(const std::string& path);
    TStrings rowGUIDs() const;
    std::vector<std::int32_t> columnWidths() const;
    // Each row's check mark, as the idea's "IdeaComplete".
    void writeCheckMarks(TBigIniFile& doc) const;
    // The window's edit of the document `file` shows (an empty one: a new document, nothing shown).
    void startEdit(const std::string& path, const TBigIniFile& file);

    TToolWindowLinks links_;
    // Set while the document shown opened without some of its listed records: its copies, made when
    // it was last read whole, are kept until a document is read whole again.
    bool keepCopies_ = false;
    std::vector<std::string> earlierCopies(const std::string& path) const;
    std::unique_ptr<TToolDocumentEdit> edit_;
};

// The colours a row is drawn in: the idea's own when both colour texts are set, white on the
// highlight colour when selected; invalid colours leave the list's defaults.
struct TIdeaRowColours {
    QColor text;
    QColor background;
};
TIdeaRowColours IdeaRowColours(const QString& foreColor, const QString& backColor, bool selected);
