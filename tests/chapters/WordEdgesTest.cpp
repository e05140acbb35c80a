// The edges of a word through every search command: a term that begins or ends with a sign that
// joins letters (an apostrophe) or parts them (a point, a dash, a dollar sign) is whole only where
// the words of the text begin and end; and a dotted capital İ is one letter to a case-blind find
// however it was written.
#include "ChapterToolsTestSupport.h"
#include "SearchCommandsSupport.h"
#include "WordRuleTexts.h"
#include "harness/LocaleInUse.h"

#include <QAction>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <optional>

namespace {

// The hits a command makes, from the marks of the text.
const std::vector<qsizetype>& hitsOf(const TMarkedText& m, bool matchCase) { return matchCase ? m.hits : m.hitsIgnoringCase; }

// Where `term` stands at all (no word rule), beginning and ending where a character a reader sees
// does: each search going on after the hit before.
std::vector<qsizetype> anyHitsOf(const QString& text, const QString& term, bool matchCase)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    const auto edge = [&](qsizetype at) {
        characters.setPosition(at);
        return characters.isAtBoundary();
    };
    std::vector<qsizetype> hits;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = text.indexOf(term, 0, cs); at >= 0;) {
        if (edge(at) && edge(at + term.size())) {
            hits.push_back(at);
            at = text.indexOf(term, at + term.size(), cs);
        } else {
            at = text.indexOf(term, at + 1, cs);
        }
    }
    return hits;
}

// A chapter the replace across the work changed is kept as the chapter switch keeps it: its
// curled single quotes straight.
QString keptAsTheSwitchKeepsIt(QString text)
{
    return text.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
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
// and the replace across the work, in every language of the table.
TEST(WholeWordRule, ATermIsWholeOnlyWhereTheWordsOfTheTextBeginAndEnd)
{
    struct TRow {
        const char* term;
        const char* with;
        std::vector<const char*> texts;
    };
    std::vector<TRow> rows = {
        {"o'", "of",
         {"At seven o'clock, not at nine o'clock.", "Jack \u27E6o'\u27E7 lantern, and \u27E6o'\u27E7 the sea",
          "Then O'Neil came o'er the hill", "Five o'clock's bells", "\u27E6o'\u27E7-lantern", "\u27E6o'\u27E7"}},
        {"'em", "them", {"Tell \u27E6'em\u27E7 now, give \u27E6'em\u27E7 hell.", "th'em and them'em", "\u27E6'em\u27E7's hats", "'emma"}},
        {"cap'n", "captain", {"The \u27E6cap'n\u27E7's log", "two cap'ns", "\u27E6cap'n\u27E7! \u27EACap'n\u27EB.", "escap'n"}},
        {"Po'", "Poor", {"Salt po'k and pork", "A \u27E6Po'\u27E7 boy, \u27E6Po'\u27E7.", "Po'k", "Apo' x", "PO'S"}},
        {"20$-Note", "note",
         {"A \u27E620$-Note\u27E7 and 120$-Note", "20$-Notes", "\u27E620$-Note\u27E7.", "\u27E620$-Note\u27E7's"}},
        {"--", "~", {"Wait\u27E6--\u27E7no", "yes\u27E6--\u27E7-no", "a \u27E6--\u27E7 b \u27E6--\u27E7", "-"}},
        {"Mr.", "Mister", {"Mr.Jones", "AMr. x", "Mr"}},
    };
    for (const TWordRuleText& t : kWordRuleTexts)
        rows.push_back({t.term, t.with, {t.marked}});
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    for (const TRow& t : rows) {
        const QString term = QString::fromUtf8(t.term), with = QString::fromUtf8(t.with);
        for (const char* written : t.texts) {
            const TMarkedText marked = readMarks(QString::fromUtf8(written));
            const QString& text = marked.text;
            SCOPED_TRACE(S(term) + " in " + S(text));
            onlyChapter(s, S(text));
            for (const bool matchCase : {true, false}) {
                for (const bool whole : {true, false}) {
                    const std::vector<qsizetype> hits = whole ? hitsOf(marked, matchCase) : anyHitsOf(text, term, matchCase);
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
                EXPECT_EQ(Q(s.editor().Text()), replaced(text, term, with, hitsOf(marked, matchCase)))
                    << "Replace All, match case " << matchCase;
            }
            // The replace across the work (whole words, case kept), in a chapter not shown.
            s.editor().SetText("-");
            s.w.work().Chapters->SetChapterText(kEnding, S(text) + "\r\n");
            answers.then(replace(term, with, true, true, true));
            s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
            EXPECT_EQ(Q(s.w.work().Chapters->GetChapterText(kEnding)),
                      (marked.hits.empty() ? text : keptAsTheSwitchKeepsIt(replaced(text, term, with, marked.hits))) +
                          QStringLiteral("\r\n"))
                << "Global Replace";
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}

// İ is "I" and a dot above, written as one character or two; lower-cased outside Turkish it stays
// "i" and the dot. Ignoring case outside Turkish, every form of it is the one letter i: "İZMİR",
// "IZMIR" and "izmir" find the city however the chapter writes it, in Global Search, Find and
// Replace All; the dotless "ı" stays a letter of its own ("kır" is no "kir").
TEST(DottedCapital, IsOneLetterToEveryCaseBlindFindHoweverItWasWritten)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());

    // Lowercase (Ctrl+Alt+L) under an English locale keeps the dot on the i.
    const testenv::LocaleInUse english(QLocale::English);
    s.editor().SetText("We reached \u0130ZM\u0130R at noon.");
    s.editor().SetSelStart(0);
    s.editor().SetSelLength(s.editor().TextLength());
    s.trigger("actCaseLower");
    const std::string lowered = s.editor().Text();
    ASSERT_EQ(lowered, "we reached i\u0307zmi\u0307r at noon.");

    const std::string forms[] = {"we reached \u0130ZM\u0130R at noon.", "we reached I\u0307ZMI\u0307R at noon.", lowered};
    const char* const terms[] = {"\u0130ZM\u0130R", "izmir", "IZMIR", "Izmir", "i\u0307zmi\u0307r", "I\u0307ZMI\u0307R"};
    for (const std::string& text : forms) {
        const std::size_t at = text.find(' ', 3) + 1;
        const std::string city = text.substr(at, text.find(' ', at) - at);
        for (const char* term : terms) {
            SCOPED_TRACE(std::string(term) + " in " + text);
            onlyChapter(s, text);
            for (const bool whole : {true, false})
                EXPECT_EQ(globalSearchResults(window, term, whole, true), 1) << "Global Search, whole " << whole;

            s.editor().SetText(text);
            s.editor().SetSelStart(0);
            answers.then(find(Q(term), false, true));
            s.tools().actFindFindInDocumentExecute();
            EXPECT_EQ(s.editor().SelText(), city) << "Find";

            answers.then(replace(Q(term), QStringLiteral("Smyrna"), false, true, true));
            s.tools().actFindSearchandReplaceInDocumentExecute();
            EXPECT_EQ(s.editor().Text(), "we reached Smyrna at noon.") << "Replace All";
        }
    }
    // A dot above another mark above is a mark of its own: "ì" and a dot is not "ì".
    onlyChapter(s, "i\u0300\u0307");
    EXPECT_EQ(globalSearchResults(window, "\u00EC", true, true), 0);
    // The dotless i is no i, however the city is written.
    onlyChapter(s, "\u0131zm\u0131r");
    for (const char* term : {"\u0130ZM\u0130R", "izmir", "IZMIR", "i\u0307zmi\u0307r"})
        EXPECT_EQ(globalSearchResults(window, term, true, true), 0) << term;
    EXPECT_TRUE(answers.allAnswered());
}
