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

private:
    TfrmMain& main_;
};
