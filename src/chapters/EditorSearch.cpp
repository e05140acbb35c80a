/*
 * A shared helper checks the input, runs the editor's Search, selects the hit and, if asked, moves
 * the focus. The Find functions differ only in the options and the focus flag they hand it. In
 * each option pair the first flag is match case and the second whole word. ReplaceAllWholeWords
 * bypasses the helper and goes straight to the editor's own ReplaceAll.
 */
#include "chapters/EditorSearch.h"

#include "platform/Str.h"

namespace {

int findAndSelect(TChapterEditor& editor, const std::string& text, int start, TSearchOptions options, bool focus)
{
    // Bad input counts as "not found" before the editor is asked, so a -1 from an earlier search
    // may be passed in.
    if (text.empty() || start < 0)
        return -1;
    const TTextSpan hit = editor.Search(text, start, -1, options);
    if (!hit.Found())
        return -1;
    editor.SetSelStart(static_cast<int>(hit.Start));
    editor.SetSelLength(static_cast<int>(hit.Length));
    if (focus)
        editor.setFocus();
    return static_cast<int>(hit.Start);
}

} // namespace

int FindInEditor(TChapterEditor& editor, const std::string& text, int start)
{
    return findAndSelect(editor, text, start, {true, true}, true);
}

int FindInEditorWithOptions(TChapterEditor& editor, const std::string& text, int start, TSearchOptions options)
{
    return findAndSelect(editor, text, start, options, true);
}

int FindInEditorNoFocus(TChapterEditor& editor, const std::string& text, int start)
{
    return findAndSelect(editor, text, start, {true, true}, false);
}

int FindInEditorWithOptionsNoFocus(TChapterEditor& editor, const std::string& text, int start)
{
    return findAndSelect(editor, text, start, {false, false}, false);
}

int FindWordInEditor(TChapterEditor& editor, const std::string& text, int start)
{
    return findAndSelect(editor, text, start, {false, true}, true);
}

int ReplaceAllWholeWords(TChapterEditor& editor, const std::string& term, const std::string& replacement)
{
    return editor.ReplaceAll(term, 0, {true, true}, [&](const std::string&) { return replacement; });
}
