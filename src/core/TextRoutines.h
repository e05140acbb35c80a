#pragma once
// The program's shared string routines. Text is UTF-8 held in std::string; every position, length
// and count is in bytes and 1-based. Bytes of multi-byte characters (128..255) are never letters,
// digits, blanks or punctuation here. None of these routines keeps state, reads a setting or
// reports anything: failures are their empty or stated results.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TStrings = std::vector<std::string>;
class TSearchText;

// Case changes of the writer's text in every script, the text cased whole by the locale's rules
// ("ß" upper-cases to "SS", a Greek word ends in "ς", "I" is the capital of "ı" to a Turkish
// reader); a byte of no character stays as it is.
std::string UpperCaseText(const std::string& Text);
std::string LowerCaseText(const std::string& Text);
// The text lower-cased with its first word begun by a capital; empty gives empty. A word begins
// where the one word rule says (core/WordRule.h): "(the end" gives "(The end".
std::string CapitalizeFirst(const std::string& Text);
// The text lower-cased with every word begun by a capital, where the one word rule begins one
// (core/WordRule.h): after white space and punctuation of any script ("(", "«", "„", "¿", "-",
// ","), not inside a word ("O'neil", "co\u00ADoperate", "col·lecció", "U.s.a."), at an elided
// word and the word after it ("L'Amour").
std::string TitleCaseWords(const std::string& Text);
// The capital that begins a word for the code point `cp`: its title case, which for a ligature or
// "ß" is several characters ("ﬁ" gives "Fi", "ŉ" gives "ʼN"), and the locale's where that is
// another letter ("i" gives "İ" to a Turkish reader); `cp` itself where it has none.
std::string CapitalOf(char32_t cp);
// The capital that begins a word whose first two characters are `first` and `second` (0 where the
// word has one): CapitalOf(first), but to a Dutch reader "ij" begins a word as the one letter "IJ"
// ("IJsselmeer"). `letters` is how many of the two the capital stands for.
std::string CapitalOfWordStart(char32_t first, char32_t second, std::size_t& letters);
// Where each word of the text begins (0-based byte positions, in order) by the one word rule of
// every command (core/WordRule.h).
std::vector<std::size_t> WordStarts(const std::string& Text);
// Capitals in every script, judged by Unicode's capitals whatever the locale. Written in capitals:
// upper-casing changes nothing. Begins with a capital: upper-casing leaves its first character as
// it is (a capital, or no letter); an empty text does.
bool WrittenInCapitals(const std::string& Text);
bool BeginsWithCapital(const std::string& Text);
// The text with its first character a capital (CapitalOfWordStart) and the rest as it stands.
std::string WithFirstCapital(const std::string& Text);
// A suggestion for a word as it goes in the word's place: with a first capital where the word
// begins with one, as listed otherwise.
std::string KeepFirstCapital(const std::string& Word, const std::string& Suggestion);

// Reversible byte shift, kept for reading older stored values.
std::string ShiftEncode(const std::string& Text, int Amount);
std::string ShiftDecode(const std::string& Text, int Amount);

// Sound-alike code: first byte, then the consonant class digits with adjacent repeats collapsed;
// neither padded nor cut. Codes are only compared with codes made here. Empty word: empty code.
std::string Soundex(const std::string& Word);

// Replacing. Matching is always without regard to case, as a case-blind search finds text
// (core/TextSearch.h: "STRASSE" matches "Straße", an accent typed either way is one, no character
// is ever cut); only rfReplaceAll changes what happens.
enum TReplaceFlag : unsigned { rfReplaceAll = 1u, rfIgnoreCase = 2u };
using TReplaceFlags = unsigned;
std::string ReplaceText(const std::string& Text, const std::string& OldPattern, const std::string& NewPattern,
                        TReplaceFlags Flags);
std::string ReplaceAll(const std::string& Text, const std::string& OldPattern, const std::string& NewPattern);
// The bytes of Text from byte `At` on that Pattern matches as ReplaceText matches, 0 when no match
// begins there.
std::size_t MatchLengthAt(std::string_view Text, std::size_t At, std::string_view Pattern);
std::string SlashesToBackslashes(const std::string& Text);

// Positions and ranges.
std::string CopyRange(const std::string& Text, int From, int To);
int NthPos(const std::string& Pattern, const std::string& Text, int N);

// Filters.
// Without the characters 0..32 at either end.
std::string TrimText(const std::string& Text);
std::string StripInvalidFileChars(const std::string& Text);
std::string StripPunctuationAndDigits(const std::string& Text);

// Removing tags and marked-up blocks.
std::string StripHTMLTags(const std::string& Text);
std::string StripComments(const std::string& Text);
// As StripComments, for plain text where a blank shows: a comment that opens a line takes the
// blanks after it along, so that the line does not begin with a space.
std::string StripCommentsTidyingLineStarts(const std::string& Text);
std::string StripSceneBlocks(const std::string& Text);
std::string StripAuthorNotes(const std::string& Text);
std::string StripIgnoreBlocks(const std::string& Text);
// The rule the block removers share, for any markers (upper-case ASCII, matched in any letter
// case): delete from the first opening marker through a closing marker, and again on the shortened
// text. FirstInText takes the first closing marker of the whole text and stops when it does not lie
// after the opening one; FirstAfterOpen takes the first closing marker after the opening one.
// One forward pass: the time grows with the text, however many spans there are.
enum class TCloseRule { FirstInText, FirstAfterOpen };
std::string StripSpans(const std::string& Text, std::string_view Open, std::string_view Close, TCloseRule Rule);

// HTML. Page text: &, < and > as entities; quotes stay, so that the tag converter still curls them.
std::string HtmlEscapeText(const std::string& Text);
// A value inside a tag's attribute or anywhere in a page: &, <, > and " as entities.
std::string HtmlEscape(const std::string& Text);
// The head line that tells a browser the page is UTF-8, as the program writes its pages: without
// it a saved page with accents is read in the browser's own default and garbled.
inline constexpr char kHtmlCharsetLine[] = "<meta charset=\"utf-8\">";

// Lists.
void SplitToList(TStrings& List, const std::string& Text, char Delimiter);
void ParseCommaText(TStrings& List, const std::string& Text);

// URLs.
std::string URLEncode(const std::string& Text, bool SpaceAsPlus);
void ParseURL(const std::string& URL, std::string& Protocol, std::string& User, std::string& Password,
              std::string& Host, std::string& Port, std::string& Path);
std::string GetURLHost(const std::string& URL);
std::string GetURLScheme(const std::string& URL);

// Whole words: the position (from 1, in bytes) of the first place Word stands in Text as a word of
// its own (core/WordRule.h: the one word rule of every command), 0 when it stands
// nowhere, -1 for an empty word or text. The word is found as a reader sees it (accents however
// typed, case in every script when ignored, never inside a character).
int FindWholeWord(const std::string& Word, const std::string& Text, bool IgnoreCase);
// A name of the work (the mention check's) in a text prepared once for many names, with the case
// rule it was prepared with: where it stands as a word, or ends where the suffix Turkish writes
// after a name begins ("Alba" in "Alba'nın", core/WordRule.h). Positions as FindWholeWord's.
int FindName(const std::string& Name, const TSearchText& Text);

// Counting: runs of bytes that are not white space.
int CountWordStarts(const std::string& Text);

// Numbers and durations.
std::string FormatThousands(std::int32_t Value);
std::string FormatElapsed(std::uint32_t Milliseconds);
std::string FormatElapsedMS(std::uint32_t Milliseconds);
bool IsInteger(const std::string& Text);
// Uses the decimal separator of the user's locale.
bool IsFloat(const std::string& Text);
bool IsFloat(const std::string& Text, const std::string& DecimalSeparator);
// The user's decimal separator (the system locale's), as UTF-8.
std::string LocaleDecimalSeparator();
