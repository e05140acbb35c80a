// The edges of a word through every search command: a term that begins or ends with a sign that
// joins letters (an apostrophe) or parts them (a point, a dash, a dollar sign) is whole only where
// the words of the text begin and end.
#include "ChapterToolsTestSupport.h"
#include "SearchCommandsSupport.h"

#include <QAction>
#include <QLocale>

#include <optional>

namespace {

// ---- The one word rule, written from its definition for these tests

// Letters, digits and marks make words.
bool wordPart(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

bool apostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

// One of the endings an apostrophe puts after a word that stays that word begins at `i`.
bool endingAt(const QString& t, qsizetype i)
{
    for (const QString ending : {"s", "d", "ll", "m", "re", "ve"}) {
        const qsizetype end = i + ending.size();
        if (t.mid(i, ending.size()).compare(ending, Qt::CaseInsensitive) == 0 && (end >= t.size() || !wordPart(t[end])))
            return true;
    }
    return false;
}

// The places of the text (0 .. size) that lie inside a word or inside an ending ("'s" is no
// word of its own, so nothing begins after its apostrophe): a match may neither begin nor end at one.
std::vector<bool> placesInsideWords(const QString& t)
{
    std::vector<bool> inside(std::size_t(t.size() + 1), false);
    for (qsizetype i = 0; i < t.size();) {
        if (!wordPart(t[i])) {
            ++i;
            continue;
        }
        // A word: letters, and an apostrophe between letters that no ending follows.
        qsizetype j = i + 1;
        for (;;) {
            while (j < t.size() && wordPart(t[j]))
                ++j;
            if (j + 1 < t.size() && apostrophe(t[j]) && wordPart(t[j + 1]) && !endingAt(t, j + 1)) {
                j += 1;
                continue;
            }
            break;
        }
        for (qsizetype p = i + 1; p < j; ++p)
            inside[std::size_t(p)] = true;
        // An ending after it: its apostrophe and letters hold together.
        if (j + 1 < t.size() && apostrophe(t[j]) && wordPart(t[j + 1])) {
            qsizetype k = j + 1;
            while (k < t.size() && wordPart(t[k]))
                ++k;
            for (qsizetype p = j + 1; p < k; ++p)
                inside[std::size_t(p)] = true;
            j = k;
        }
        i = j;
    }
    return inside;
}

// The hits of `term` in `text` as a command makes them: each search going on after the hit before.
std::vector<qsizetype> hitsOf(const QString& text, const QString& term, bool matchCase, bool wholeWord)
{
    const std::vector<bool> inside = placesInsideWords(text);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<qsizetype> hits;
    for (qsizetype at = text.indexOf(term, 0, cs); at >= 0;) {
        const qsizetype end = at + term.size();
        if (!wholeWord || (!inside[std::size_t(at)] && !inside[std::size_t(end)])) {
            hits.push_back(at);
            at = text.indexOf(term, end, cs);
        } else {
            at = text.indexOf(term, at + 1, cs);
        }
    }
    return hits;
}

QString replaced(const QString& text, const QString& term, const QString& with, const std::vector<qsizetype>& hits)
{
    QString out = text;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        out.replace(*it, term.size(), with);
    return out;
}

// Ctrl+F from the top: where the selected hit begins, if any.
std::optional<int> foundWithCtrlF(ScriptedAnswerer& answers, HarbourStudio& s, const QString& text, const QString& term,
                                  bool matchCase, bool wholeWord)
{
    s.editor().SetText(S(text));
    s.editor().SetSelStart(0);
    answers.then(find(term, matchCase, wholeWord));
    s.tools().actFindFindInDocumentExecute();
    if (s.editor().SelLength() == 0)
        return std::nullopt;
    return s.editor().SelStart();
}

} // namespace

// Whatever a term's own first and last characters are, a whole-word match begins and ends where a
// word of the text does: Find and Global Search with whole words on and off, Replace All (Ctrl+H)
// and the replace across the work, each judged by the rule written out above.
TEST(WholeWordRule, ATermIsWholeOnlyWhereTheWordsOfTheTextBeginAndEnd)
{
    const struct {
        const char* term;
        const char* with;
        std::vector<const char*> texts;
    } terms[] = {
        {"o'", "of",
         {"At seven o'clock, not at nine o'clock.", "Jack o' lantern, and o' the sea", "Then O'Neil came o'er the hill",
          "Five o'clock's bells", "o'-lantern", "o'"}},
        {"'em", "them", {"Tell 'em now, give 'em hell.", "th'em and them'em", "'em's hats", "'emma"}},
        {"cap'n", "captain", {"The cap'n's log", "two cap'ns", "cap'n! Cap'n.", "escap'n"}},
        {"Po'", "Poor", {"Salt po'k and pork", "A Po' boy, Po'.", "Po'k", "Apo' x", "PO'S"}},
        {"U.S.", "US", {"The U.S. army", "The U.S.A. flag", "uU.S. and U.S", "in the U.S.'s"}},
        {"Mr.", "Mister", {"Mr. Smith and Mrs. Jones", "Mr.Jones", "AMr. x", "Mr"}},
        {"20$-Note", "note", {"A 20$-Note and 120$-Note", "20$-Notes", "20$-Note.", "20$-Note's"}},
        {"--", "~", {"Wait--no", "yes---no", "a -- b --", "-"}},
    };
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    for (const auto& t : terms) {
        const QString term = QString::fromUtf8(t.term), with = QString::fromUtf8(t.with);
        for (const char* written : t.texts) {
            const QString text = QString::fromUtf8(written);
            SCOPED_TRACE(S(term) + " in " + S(text));
            onlyChapter(s, S(text));
            for (const bool matchCase : {true, false}) {
                for (const bool whole : {true, false}) {
                    const std::vector<qsizetype> hits = hitsOf(text, term, matchCase, whole);
                    const std::optional<int> expected =
                        hits.empty() ? std::nullopt : std::optional<int>(int(hits.front()));
                    EXPECT_EQ(foundWithCtrlF(answers, s, text, term, matchCase, whole), expected)
                        << "Find, match case " << matchCase << ", whole " << whole;
                    EXPECT_EQ(globalSearchResults(window, S(term), whole, !matchCase), hits.empty() ? 0 : 1)
                        << "Global Search, match case " << matchCase << ", whole " << whole;
                }
                // Ctrl+H, Replace All over the chapter shown: whole words always.
                s.editor().SetText(S(text));
                answers.then(replace(term, with, matchCase, true, true));
                s.tools().actFindSearchandReplaceInDocumentExecute();
                EXPECT_EQ(Q(s.editor().Text()), replaced(text, term, with, hitsOf(text, term, matchCase, true)))
                    << "Replace All, match case " << matchCase;
            }
            // The replace across the work (whole words, case kept), in a chapter not shown.
            s.editor().SetText("-");
            s.w.work().Chapters->SetChapterText(kEnding, S(text) + "\r\n");
            answers.then(replace(term, with, true, true, true));
            s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
            EXPECT_EQ(Q(s.w.work().Chapters->GetChapterText(kEnding)),
                      replaced(text, term, with, hitsOf(text, term, true, true)) + QStringLiteral("\r\n"))
                << "Global Replace";
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}
