#pragma once
// The fixed bracket-tag vocabulary of chapter text and the rules by which every reader (editor,
// colouring, converters, word count) recognises a tag. Tags match without regard to case.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tags {

enum class TagKind {
    Pair,   // encloses text: opening and closing mark
    Single, // stands alone
};

enum class TagScope {
    Inline,
    Block,
};

enum class WordCountRule {
    Counted,
    Excluded,          // the block's content adds nothing to word counts
    ExcludedBySetting, // left out only while the setting "DontIncludeSceneTag" is on
};

struct TagDef {
    std::string name;        // "B", "URL", "FN07", "COMMENT"
    std::string open;        // as the commands write it; for links only the prefix "[URL="
    std::string close;       // empty for single tags
    TagKind kind;
    TagScope scope;
    WordCountRule wordCount;
    std::string meaning;
    std::string writtenBy;   // the action that writes it; empty when no command does
    std::string colourClose; // the closing mark the colouring pairs with it; empty when never coloured
    std::string wordOpen;    // Word-compatible form of the opening mark (B, I, EM, U only)
    std::string wordClose;
    bool stripOnly = false;  // table tags: only the tag stripper knows them
    bool plainTextOnly = false; // "[HR]": only the plain-text conversion knows it
};

// Every tag, in the order of the vocabulary (comments last).
const std::vector<TagDef>& TagTable();

// The tag with this name ("B", "h2", "fn01": any case), or nullptr.
const TagDef* TagByName(std::string_view name);

// A tag mark recognised at a place in the text.
struct TagMatch {
    const TagDef* tag = nullptr;
    bool closing = false;
    std::size_t length = 0;   // bytes of the mark, the link address and its "]" included
    std::string_view address; // link address between "[URL=" and the next "]"
};

// The mark that starts exactly at `pos` ("[b]", "[/Speech]", "[URL=x]", "/*", "*/"), or nothing.
// A "[URL=" that opens no link (LinkOpeningLength) is no mark.
std::optional<TagMatch> MatchTagAt(std::string_view text, std::size_t pos);

// The length of the link tag's opening at `at` ("[URL=address]"), 0 when none starts there, or
// what starts there is no link: it never closes (ClosedLinkOpeningLength), or its address
// (LinkTagAddress) runs script ("[URL=javascript:...]", AddressRunsScript). Such an opening is the
// writer's text to every reader of tags and in every output.
std::size_t LinkOpeningLength(std::string_view text, std::size_t at);

// The length of the opening at `at` through the "]" that pairs with its "[" on its line (the
// address is read whole: "[URL=https://a.org/[B]x[/B]]"), whatever its address; 0 when none
// starts there, no "]" pairs with it on its line, or its address ran into a "[/URL]"
// ("[URL=a <s[/URL]"). An opening that closes but runs script is the writer's text through that "]".
std::size_t ClosedLinkOpeningLength(std::string_view text, std::size_t at);

// The link openings of one text, read once: what LinkOpeningLength and ClosedLinkOpeningLength give
// at each place of it, however many openings a line holds. A reader that asks at every opening of
// a text asks this, so that its time grows with the text and not with the text times its openings.
class TLinkOpenings {
public:
    // `text` must outlive the object.
    explicit TLinkOpenings(std::string_view text);
    // As LinkOpeningLength(text, at).
    std::size_t Length(std::size_t at) const;
    // As ClosedLinkOpeningLength(text, at).
    std::size_t ClosedLength(std::size_t at) const;

private:
    std::string_view text_;
    // Every link opening that closes on its line, by place: its "[" and the "]" that pairs with it.
    std::vector<std::pair<std::size_t, std::size_t>> closed_;
    std::vector<std::size_t> closings_; // where each "[/URL]" starts, in order
};

// The address of a link tag as written between "[URL=" and "]": trimmed, and the quotes the
// writer put round it taken off, a lone or mismatched one too ("x\"", "\"x'"); a quote inside it is
// part of the address ("O'Brien", "say\"hi\"").
std::string LinkTagAddress(std::string_view written);

// The tag whose opening or closing mark is exactly `mark` (any case); `closing` tells which.
// Link openings are given as "[URL=" without address.
const TagDef* FindTagByMark(std::string_view mark, bool* closing = nullptr);

// The pairs the tag colouring colours, in the order it colours them.
const std::vector<std::pair<std::string, std::string>>& ColouredTagPairs();

// Word-compatible form of "[B]", "[/EM]", … (any case); empty for every other mark.
std::string ToWordCompatible(std::string_view mark);
// The tag of a Word-compatible form ("[WordB]" → "[B]"); empty when it is none.
std::string FromWordCompatible(std::string_view mark);

// ASCII letters upper-cased; every other byte (UTF-8 included) unchanged.
std::string UpperAscii(std::string_view text);
// Byte offset of `needle` in `text` at or after `from`, ASCII letters compared without regard to
// case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Byte range [begin, end) of one block, both marks included.
struct BlockRange {
    std::size_t begin;
    std::size_t end;
    bool operator==(const BlockRange&) const = default;
};

// The blocks of one kind (comments, "[IGNORE]", "[AN]", "[SCENE]") by the block rule: a block runs
// from an opening mark to the first closing mark after the end of the previous block; when that
// closing mark lies before the opening mark, or there is none, no further block is recognised.
// Blocks do not nest and may span lines. Marks match without regard to case.
std::vector<BlockRange> FindBlocks(std::string_view text, std::string_view open, std::string_view close);

} // namespace tags
