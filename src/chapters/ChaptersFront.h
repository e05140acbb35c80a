#pragma once

#include <string>

class TfrmMain;

// Chapters, editor and proofing: the command handlers of this area and the services it offers to the others.
class ChaptersFront {
public:
    explicit ChaptersFront(TfrmMain& main);
    ChaptersFront(const ChaptersFront&) = delete;
    ChaptersFront& operator=(const ChaptersFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // Whether a lower-cased word is in the spell-check word list.
    bool IsKnownWord(const std::string& lowerWord) const;
    // Rebuilds the user-defined cliché search menu from the settings list "Cliche".
    void LoadCliches();
    // Moves the selected chapter into the work's recycle bin (ChaptersDelete.cpp).
    void actContentDeleteExecute();

    // ---- Adding, inserting, moving, renaming and marking chapters (ChaptersAdd.cpp, ChaptersMove.cpp).
    void initChapterCommands();
    void actContentAddExecute();
    void actContentInsertChapterExecute();
    void actContentAddMultipleChaptersExecute();
    void actContentMoveUpExecute();
    void actContentMoveDownExecute();
    void actContentRenameChapterExecute();
    void actContentEditExecute();
    void actContentTagDisincludedExecute();
    void actContentPostedURLExecute();
    // Check actions: the first use shows the pane, the next hides it.
    void actContentViewNotesExecute();
    void actContentViewPlanExecute();
    // The chapter manager: many chapters' properties edited at once (ChaptersManager.cpp).
    void actContentMultiExecute();
    // ---- end of the chapter commands

private:
    TfrmMain& main_;
    void moveSelectedChapter(int step);
    void toggleContextPane(const char* actionName, int page, const char* memoName);
};
