#pragma once
// A main window with a small three-chapter work loaded, for the chapter tools' tests.
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "projects/ProjectsTestSupport.h"

#include "window/uNotify.h"

#include <QTimer>
#include <QTreeWidget>

inline const std::string kArrival = "{C1000000-0000-0000-0000-000000000001}";
inline const std::string kMiddle = "{C1000000-0000-0000-0000-000000000002}";
inline const std::string kEnding = "{C1000000-0000-0000-0000-000000000003}";

struct HarbourStudio : Studio {
    // `fresh`: the work starts as the fixture; otherwise the test folder's copy is loaded as it is.
    explicit HarbourStudio(int chapter = 0, bool fresh = true)
    {
        QString file = testenv::path(QStringLiteral("Works/Harbour.quil"));
        if (fresh)
            file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"),
                                      testenv::readFile(testenv::fixture(QStringLiteral("chapters/Harbour.quil"))));
        loaded = projects().LoadProject(S(file));
        w.tmrSelector->stop();
        show(chapter);
    }
    TChapterTools& tools() { return w.chapters().tools(); }
    TChapterEditor& editor() { return *w.ui.rtfEditor; }
    QTreeWidget& chapters() { return *w.ui.lvProject; }
    // Selects the row and runs the chapter switch.
    void show(int row)
    {
        chapters().clearSelection();
        chapters().setCurrentItem(chapters().topLevelItem(row));
        tools().ShowSelectedChapter();
    }
    QString message() const { return const_cast<TfrmMain&>(w).mainStatus().panelText(TMainStatus::PanelMessage); }
    bool loaded = false;
};
