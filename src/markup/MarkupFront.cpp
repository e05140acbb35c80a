#include "markup/MarkupFront.h"

#include "markup/uDLGCSVViewer.h"
#include "window/uMain.h"

MarkupFront::MarkupFront(TfrmMain& main) : main_(main) {}

TOpenWork& MarkupFront::work() const { return main_.work(); }

TProgramSettings& MarkupFront::prefs() const { return main_.prefs(); }

QWidget* MarkupFront::window() const { return &main_; }

QAction* MarkupFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

QTreeWidget* MarkupFront::chapterList() const { return main_.ui.lvProject; }

QTreeWidget* MarkupFront::characterList() const { return main_.ui.lvCharacters; }

TChapterEditor* MarkupFront::editor() const { return main_.ui.rtfEditor; }

QProgressBar* MarkupFront::progressBar() const { return main_.ui.pbar; }

TMainStatus& MarkupFront::mainStatus() const { return main_.mainStatus(); }

ProjectsFront& MarkupFront::projects() const { return main_.projects(); }

ChaptersFront& MarkupFront::chapters() const { return main_.chapters(); }

ReportsFront& MarkupFront::reports() const { return main_.reports(); }

ElementsFront& MarkupFront::elements() const { return main_.elements(); }

void MarkupFront::init()
{
    initVariables();
    initImports();
    initFileImports();
    initDocumentExports();
    initEbook();
    initTextExports();
    initPosts();
    initCustomExports();
}

void MarkupFront::ShowCSVFile(const std::string& caption, const std::string& fileName)
{
    ::ShowCSVFile(caption, fileName, window());
}
