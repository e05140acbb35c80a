/*
 * Builds the editor area, which must exist before a syntax tick reaches it.
 */
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"

void ChaptersFront::initEditorCommands()
{
    editorArea_ = new TEditorArea(editorLinks());
    editorArea_->init();
}

void ChaptersFront::tmrSyntaxTimer() { editorArea_->tmrSyntaxTimer(); }
