#pragma once

#include <memory>
#include <string>

class TfrmMain;
class TChapterTools;
class TEditorArea;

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

    // ---- The editor's commands, view and colouring (EditorArea.h)
    void initEditorCommands();
    TEditorArea& editorArea() { return *editorArea_; }
    void tmrSyntaxTimer();
    // ---- end of the editor's commands

    // ---- Scenes, versions, footnotes, favourites, to-do, snippets and search (ChapterTools*.cpp)
    TChapterTools& tools() { return *tools_; }
    void initChapterTools();
    // ---- end of the chapter tools

private:
    TfrmMain& main_;
    TEditorArea* editorArea_ = nullptr; // owned by the window
    std::unique_ptr<TChapterTools, void (*)(TChapterTools*)> tools_{nullptr, nullptr};
};
