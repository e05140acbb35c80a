#pragma once

class TfrmMain;

// Chapters, editor and proofing: the command handlers of this area and the services it offers to the others.
class ChaptersFront {
public:
    explicit ChaptersFront(TfrmMain& main);
    ChaptersFront(const ChaptersFront&) = delete;
    ChaptersFront& operator=(const ChaptersFront&) = delete;

private:
    TfrmMain& main_;
};
