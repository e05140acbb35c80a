#include "chapters/EditorSearch.h"

#include "platform/Str.h"

namespace {

int findAndSelect(TChapterEditor& editor, const std::string& text, int start, TSearchOptions options, bool focus)
{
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
    if (term.empty())
        return 0;
    const int insertedLength = static_cast<int>(Q(replacement).size());
    int count = 0;
    int start = 0;
    // Each pass moves past the inserted text, so a bounded loop over the text always ends.
    const int limit = editor.TextLength() + 1;
    for (int i = 0; i < limit && start < editor.TextLength(); ++i) {
        const int hit = FindInEditorNoFocus(editor, term, start);
        if (hit < 0)
            break;
        if (!editor.SetSelText(replacement))
            break;
        ++count;
        start = hit + insertedLength;
    }
    return count;
}
