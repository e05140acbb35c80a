#include "markup/MarkupFront.h"

#include "markup/uDLGCSVViewer.h"
#include "window/uMain.h"

MarkupFront::MarkupFront(TfrmMain& main) : main_(main) { (void)main_; }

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
    ::ShowCSVFile(caption, fileName, &main_);
}
