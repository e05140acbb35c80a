#pragma once
// What each helper object of the chapters front (the chapter tools, the editor area, proofing)
// takes of the program before anything of its own: the window (the owner and the parent of its
// windows), the work, the settings, the window's commands, the front, the editor and the chapter list.
#include <functional>

class ChaptersFront;
class QAction;
class QString;
class QTreeWidget;
class QWidget;
class TChapterEditor;
class TOpenWork;
class TProgramSettings;

struct TChapterHelperLinks {
    QWidget* Window = nullptr;
    TOpenWork* Work = nullptr;
    TProgramSettings* Prefs = nullptr;
    std::function<QAction*(const QString& name)> Action;
    ChaptersFront* Chapters = nullptr;
    TChapterEditor* Editor = nullptr;
    QTreeWidget* ChapterList = nullptr;
};
