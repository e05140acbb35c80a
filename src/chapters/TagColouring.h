#pragma once
// Colours the tags and comments of the chapter editor for the eye only. The colours live in the
// editor's display layer (not in the document's character formats), so they never reach the undo
// history, the modified flag, the clipboard, the chapter text or an export.
#include <QSyntaxHighlighter>
#include <cstdint>
#include <vector>

class TChapterEditor;

class TTagColouring : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum Look : std::uint8_t { Base = 0, Tag = 1, Comment = 2 };

    // Attaches itself to the editor's document.
    explicit TTagColouring(TChapterEditor& editor);
    ~TTagColouring() override;

    // Every character back to the editor's base look.
    void ResetAll();
    // Colours the 41 tag pairs and the comments; lines whose looks stay are not drawn again, and
    // nothing is done when the text has not changed since the last pass.
    void ColourAll();
    // The look of the character at an editor position (Base outside the text).
    Look LookAt(int pos) const;
    bool AnyColoured() const;
    // True while a pass rewrites the display, so change handlers can tell it from typing.
    bool Busy() const { return busy_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void colourTags(const QString& upper);
    void colourComments(const QString& text);
    void setLook(int start, int length, Look look);
    void contentsChanged(int pos, int removed, int added);
    // Draws again the lines whose looks differ from `before` (all of them when the sizes differ).
    void redisplay(const std::vector<Look>& before);

    TChapterEditor& editor_;
    std::vector<Look> looks_; // one per editor position
    bool busy_ = false;
    bool stale_ = true; // the text changed since the last ColourAll
};
