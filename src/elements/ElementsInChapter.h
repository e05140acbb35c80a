#pragma once
// The elements a chapter's text names, as the "In" lists of the chapter panel show them: plain
// work on the open work's document, so that it runs without the window.
#include "elements/ElementKinds.h"

#include <string>
#include <vector>

class TOpenWork;

// The cells of one row of a kind's "In" list: the display name (the word for the dictionary), the
// full name, name or meaning, the GUID, and the columns the kind's list carries beyond these.
using TInChapterCells = std::vector<std::string>;

// The elements of `kind` among `guids` (in their order) that `text` names, one row each. Nothing
// without a document.
std::vector<TInChapterCells> ElementsInChapter(const TOpenWork& work, TElementKind kind,
                                               const std::vector<std::string>& guids, const std::string& text);
