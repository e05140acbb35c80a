#include "markup/MarkupFront.h"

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
}
