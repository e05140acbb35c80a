#pragma once
// The chapter editor: plain tagged text in a QTextEdit, with the operations the chapter commands
// expect of a rich-text editor. Positions and lengths count characters as UTF-16 units, a line
// break counting one; text crosses the boundary as UTF-8.
#include "core/TextSearch.h"
#include "platform/TColor.h"

#include <QFont>
#include <QTextEdit>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

// The look of a run of characters.
struct TFontParams {
    std::string Name;
    double Size = 0; // points, unzoomed
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool HasBkClr = false;
    TColor BkColor = clWindow;
};

struct TSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

class TChapterEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TChapterEditor(QWidget* parent = nullptr);

    // Word wrap on (WidgetWidth) or off (NoWrap). Every change lays the whole text out again, so
    // a mode already set changes nothing, and during a layout pause only the last mode asked for
    // is set, when the pause ends.
    void SetWrapMode(LineWrapMode mode);

    // While one is alive the text is not laid out for display: many texts passing through the
    // editor in a row (an import of many files) cost no layout each; the text shown when the pause
    // ends is laid out once then.
    class TLayoutPause {
    public:
        explicit TLayoutPause(TChapterEditor& editor);
        ~TLayoutPause();
        TLayoutPause(const TLayoutPause&) = delete;
        TLayoutPause& operator=(const TLayoutPause&) = delete;

    private:
        TChapterEditor& editor_;
        QSizeF pageSize_;
    };

    // Whether the author's text may change: not while no chapter is shown, the chapter shown is
    // posted or out with an editor, or a spelling scan reads it (each makes the editor read-only).
    // Every change below asks it; a command that puts text into the chapter by another way (an
    // import, a file loaded into the chapter, a footnote's definition) asks it too.
    bool TakesText() const { return !isReadOnly(); }

    // The whole text, lines joined with LF (no line break after the last line).
    std::string Text() const;
    // Shows a text (a chapter being shown, an empty editor): replaces the whole text whether the
    // editor takes text or not; CR LF and CR count as line breaks. A command that changes the
    // author's text uses ChangeText.
    void SetText(const std::string& text);
    // A command's new text for the whole chapter, as SetText, SetFileText and SetLines show it;
    // false, and nothing changed, while the editor takes no text.
    bool ChangeText(const std::string& text);
    bool ChangeFileText(const std::string& text);
    bool ChangeLines(const std::vector<std::string>& lines);
    // Replaces the whole text with one read from a file or a converter, where every line ends in
    // a line break: the break after the last line adds no empty line, so the editor holds the
    // lines the chapter store makes of the same text and a commit stores no extra line.
    void SetFileText(const std::string& text);
    // One entry per line of the text (not per display line); an empty text has none.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    int TextLength() const;

    int SelStart() const;
    // Moves the caret there and collapses the selection.
    void SetSelStart(int pos);
    int SelLength() const;
    // Selects from the selection start.
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection; the inserted text is left selected. False, and nothing changed,
    // while the editor takes no text.
    bool SetSelText(const std::string& text);

    // The look of the character at `pos`; false when there is none.
    bool GetTextAttributes(int pos, TFontParams& params) const;
    // Gives a range the look; for the eye only: the text and its modified state stay as they were.
    void SetTextAttributes(int start, int length, const TFontParams& params);

    // The first hit that lies wholly inside [start, start + length) (a negative length runs to the
    // end of the text): its position and its length in the text, which differs from the needle's
    // where the text writes the same characters another way (core/TextSearch.h). A hit begins and
    // ends where a character a reader sees does. Whole words: the hit stands as a word by the one
    // word rule of every command (core/WordRule.h). The text's search key is built
    // once and kept while the text stands: searching again costs no new build.
    TTextSpan Search(const std::string& needle, int start, int length, TSearchOptions options) const;
    // Replaces every hit from `start` to the end, each search going on after the hit before (so a
    // replacement that holds the needle is not searched again), by the text `replacementFor` gives
    // for the text found; the hits are those of the text as it stood. One step to undo; the last
    // replacement is left selected. The key is kept in step with the replacements, so a command of
    // many replacements and searches costs time in proportion to the text. The number replaced:
    // 0, and nothing changed, while the editor takes no text.
    int ReplaceAll(const std::string& needle, int start, TSearchOptions options,
                   const std::function<std::string(const std::string& found)>& replacementFor);

    // 1.0 is 100 %; kept within 1/64 .. 64.
    double ZoomFactor() const { return zoom_; }
    void SetZoomFactor(double factor);

    int HorzScrollPos() const;
    void SetHorzScrollPos(int pos);
    int VertScrollPos() const;
    void SetVertScrollPos(int pos);

    // The base look of the text: font, size in points, text colour, background.
    void SetEditorFont(const std::string& name, double size, TColor color);
    std::string FontName() const;
    double FontSize() const;
    TColor FontColor() const { return fontColor_; }
    void SetBackgroundColor(TColor color);
    TColor BackgroundColor() const { return backColor_; }

    bool Modified() const;
    void SetModified(bool modified);

    // Plain paste: the text is cleaned (straight quotes, "-" for dashes and the grave accent, no
    // control characters), replaces the selection, and the caret goes right after it. False while
    // the editor takes no text.
    bool PastePlainText(const std::string& text);
    // Turns pasted rich text (RTF) into chapter text; unset, rich text is pasted as its plain text.
    std::function<std::string(const std::string&)> RichPasteConverter;

    // Plain paste of the clipboard's text; false when it holds none or the editor takes no text.
    bool PasteFromClipboard();

    // Cut, undo and redo of the edit commands. While the editor takes no text they do nothing:
    // the clipboard keeps what it held, and the steps wait until the chapter is writable again.
    bool Cut();
    void Undo();
    void Redo();

    // Editor position of a byte offset of Text(), and back.
    int PosOfByteOffset(std::size_t byteOffset) const;
    std::size_t ByteOffsetOfPos(int pos) const;

    // The paste command the paste keys run (it asks what to paste when rich text is offered);
    // unset, the keys paste as any text box does.
    std::function<void()> PasteCommand;

protected:
    // Drops (and the keys without a paste command) go through the plain paste; rich text
    // through RichPasteConverter.
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFont();
    void applyColours();
    // The text's search key for the case rule, built when the text changed since the last one.
    TSearchText& searchText(bool ignoreCase) const;

    // Counts every change of the document's contents, so a key knows whether it still holds.
    quint64 revision_ = 0;
    struct TKept {
        std::optional<TSearchText> Text;
        quint64 Revision = 0;
    };
    mutable TKept keys_[2];

    QFont baseFont_;
    double zoom_ = 1.0;
    TColor fontColor_ = clWindowText;
    TColor backColor_ = clWindow;
    int layoutPauses_ = 0;
    LineWrapMode pausedWrap_ = WidgetWidth; // the mode asked for during a pause
};
