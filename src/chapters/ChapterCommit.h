#pragma once
// Committing the chapter shown in the editor into the project document and the chapter store.
#include "chapters/ChapterRecord.h"

#include <string>
#include <vector>

class TBigIniFile;
class ChapterStore;

enum class TCommitKind {
    Save,   // the commit on its own: quotes straightened, dashes kept
    Switch, // leaving a chapter for another: also dashes to "-", "OutWith", the scene panel's
            // height and a first creation stamp
};

// The main window's state that decides whether the commit may run at all.
struct TCommitState {
    bool projectOpen = false;  // a project document with a file name
    bool editorBusy = false;   // a switch, commit, scene scan or quick-correct pass runs
    bool loadSaveBusy = false; // a project load or save runs
    int notebookPage = 0;      // page of the main notebook; 0 is the chapters and editor page
};

// True when the chapter commit may run now; otherwise it must do nothing (the next switch or
// commit catches up).
bool CanCommitChapter(const TCommitState& state);

struct TCommitResult {
    bool committed = false; // false: the chapter has no GUID and nothing was written
    bool written = false;   // the document reached the disk
    // The commit changed what the chapter holds (its text or its properties), and so stamped it; a
    // commit on its own that changes nothing keeps the chapter's stamps.
    bool changed = false;
    std::string error;      // why it did not, when it did not
    std::vector<std::string> lines; // the text as stored
};

// The chapter as its writer last saw it whole: when it was entered, or last committed. The record
// is the one the commit would write then, the lines those of the editor.
struct TChapterShown {
    std::string GUID;
    TChapterRecord Record;
    std::vector<std::string> Lines;
};

// Whether two records hold the same for the writer: every property but the view (caret, zoom,
// panes, heights), the name of whoever committed last and the stamps.
bool SameForTheWriter(const TChapterRecord& a, const TChapterRecord& b);

// Writes the record and the editor's lines (normalised by `kind`) under `guid` into the document
// and the store, then writes the document to disk once (`CommitChapterToDocument` and then
// `UpdateFile`). A blank title is replaced by the default
// title of `chapterCount` chapters, and the update stamp is set from `now`, in `record` itself so
// that the caller can show them; the commit on its own (`Save`) sets the stamp only when the text
// or the properties changed (not for the caret, zoom or panes alone). A blank `guid` commits
// nothing. Given `shown`, a commit (on its own or on leaving) of a chapter that still holds what
// its writer was shown (nobody typed in it or changed its properties since) writes only where the
// writer left it (caret, zoom, pane heights, context pane), and only what moved: filling in the
// keys its record lacks, or its text as the editor straightened it, would stamp and write a
// chapter nobody touched.
TCommitResult CommitChapter(TBigIniFile& doc, ChapterStore& store, const std::string& guid,
                            TChapterRecord& record, const std::vector<std::string>& editorLines,
                            int chapterCount, const TStampTexts& now, TCommitKind kind,
                            const TChapterShown* shown = nullptr);
// The same without the disk write; `written` stays false.
TCommitResult CommitChapterToDocument(TBigIniFile& doc, ChapterStore& store, const std::string& guid,
                                      TChapterRecord& record, const std::vector<std::string>& editorLines,
                                      int chapterCount, const TStampTexts& now, TCommitKind kind,
                                      const TChapterShown* shown = nullptr);
