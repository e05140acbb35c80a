// Every command that finds a word without regard to case reads it as Unicode's case folding does
// (the table itself, CaseFolding.txt, is the oracle here): Find, Replace All, Global Search, the
// spelling scan and the mention check; "kır" and "kir" stay two words, and a Turkish or Azeri reader
// pairs I with ı and İ with i. Global Replace keeps case and changes only the word as typed.
#include "ChapterToolsTestSupport.h"
#include "SearchCommandsSupport.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "elements/ElementKinds.h"
#include "harness/CaseFoldingOracle.h"
#include "harness/LocaleInUse.h"
#include "window/uNotify.h"

#include <QFile>
#include <QLocale>

namespace {

// The text's words (parted by single blanks) with each that `same` holds for the term replaced.
template <class Same>
QString replacedWords(const QStringList& words, const QString& with, Same same)
{
    QStringList out;
    for (const QString& w : words)
        out << (same(w) ? with : w);
    return out.join(QLatin1Char(' '));
}

// Every word F7 flags in the editor's text, from the top, until it finds no more (it says so, or
// the last word stays selected).
QStringList flaggedByF7(ScriptedAnswerer& answers, HarbourStudio& s, const QString& text)
{
    s.editor().SetText(S(text));
    s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
    answers.then(6); // from the beginning
    s.trigger("actProofingSpellCheck");
    QStringList flagged;
    TProofing& spelling = s.w.chapters().proofing();
    for (int words = 0; words <= text.count(QLatin1Char(' ')); ++words) {
        if (s.message().contains(QLatin1String("No more incorrect spellings found!")))
            return flagged;
        flagged << spelling.txtToReplace->text();
        const int at = s.editor().SelStart();
        s.trigger("actProofingSpellNextError");
        if (s.editor().SelStart() == at)
            return flagged;
    }
    ADD_FAILURE() << "the scan did not end";
    return flagged;
}

} // namespace

TEST(CaseBlindCommands, FindReplaceSearchSpellingAndMentionsFoldCaseAsUnicodeDoes)
{
    ASSERT_FALSE(casefolding::Table().full.empty()) << "no " << S(casefolding::TablePath());
    const struct {
        QLocale::Language language;
        const char* term;
        const char* with;
        const char* text; // words parted by single blanks
    } cases[] = {
        {QLocale::English, "k\u0131r", "\u00E7ay\u0131r", "k\u0131r kir KIR K\u0130R"},
        {QLocale::English, "kir", "dirt", "k\u0131r kir KIR K\u0130R"},
        {QLocale::Turkish, "k\u0131r", "\u00E7ay\u0131r", "k\u0131r kir KIR K\u0130R"},
        {QLocale::Turkish, "kir", "dirt", "k\u0131r kir KIR K\u0130R KI\u0307R"},
        {QLocale::Azerbaijani, "\u0131l\u0131q", "warm", "ILIQ ilik \u0130L\u0130Q \u0131l\u0131q"},
        {QLocale::German, "stra\u00DFe", "road", "STRASSE Strasse Stra\u00DFe STRA\u1E9EE Strase"},
        {QLocale::Greek, "\u03BF\u03B4\u03BF\u03C2", "way", "\u039F\u0394\u039F\u03A3 \u03BF\u03B4\u03BF\u03C3 \u1F41\u03B4\u03CC\u03C2"},
        {QLocale::Lithuanian, "\u00ECs", "x", "\u00CCS i\u0300s i\u0307\u0300s is"},
        {QLocale::Dutch, "ijssel", "river", "IJSSEL \u0132ssel Ijssel \u0133ssel"},
    };
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    for (const auto& c : cases) {
        const testenv::LocaleInUse locale(c.language);
        const bool turkic = c.language == QLocale::Turkish || c.language == QLocale::Azerbaijani;
        const QString term = QString::fromUtf8(c.term), with = QString::fromUtf8(c.with), text = QString::fromUtf8(c.text);
        const QStringList words = text.split(QLatin1Char(' '));
        const QString key = casefolding::CaselessKey(term, turkic);
        const auto caseBlind = [&](const QString& w) { return casefolding::CaselessKey(w, turkic) == key; };
        const auto exact = [&](const QString& w) {
            return w.normalized(QString::NormalizationForm_D) == term.normalized(QString::NormalizationForm_D);
        };
        SCOPED_TRACE(S(term) + " in " + S(text) + " under " + S(QLocale::languageToString(c.language)));
        const qsizetype first = std::find_if(words.begin(), words.end(), caseBlind) - words.begin();
        ASSERT_LT(first, words.size()) << "each text holds its term";

        // Find (Ctrl+F), whole words, case ignored: the first word the table holds for the term.
        s.editor().SetText(S(text));
        s.editor().SetSelStart(0);
        answers.then(find(term, false, true));
        s.tools().actFindFindInDocumentExecute();
        EXPECT_EQ(s.editor().SelText(), S(words[first])) << "Find";

        // Replace All (Ctrl+H), whole words always, case ignored.
        s.editor().SetText(S(text));
        answers.then(replace(term, with, false, true, true));
        s.tools().actFindSearchandReplaceInDocumentExecute();
        EXPECT_EQ(Q(s.editor().Text()), replacedWords(words, with, caseBlind)) << "Replace All";

        // Global Search, whole words, case ignored: the chapter holds it; and a text of the other
        // words alone holds it nowhere.
        onlyChapter(s, S(text));
        EXPECT_EQ(globalSearchResults(window, S(term), true, true), 1) << "Global Search";
        QStringList others;
        for (const QString& w : words)
            if (!caseBlind(w))
                others << w;
        onlyChapter(s, S(others.isEmpty() ? QStringLiteral("-") : others.join(QLatin1Char(' '))));
        EXPECT_EQ(globalSearchResults(window, S(term), true, true), 0) << "Global Search of " << S(others.join(' '));

        // Global Replace, case kept, in a chapter not shown: only the word as typed.
        s.editor().SetText("-");
        s.w.work().Chapters->SetChapterText(kEnding, S(text) + "\r\n");
        answers.then(replace(term, with, true, true, true));
        s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
        EXPECT_EQ(Q(s.w.work().Chapters->GetChapterText(kEnding)),
                  replacedWords(words, with, exact) + QStringLiteral("\r\n"))
            << "Global Replace";

        // F7 with the term in the dictionary: every other word is flagged.
        QFile dictionary(Q(s.w.prefs().Paths.DictionaryFileName));
        ASSERT_TRUE(dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dictionary.write(term.toUtf8() + "\r\n");
        dictionary.close();
        s.w.prefs().WordLists->LoadUserDictionary();
        EXPECT_EQ(flaggedByF7(answers, s, text), others) << "F7";

        // The mention check of a dictionary word, which ignores case.
        TElementNames names;
        names.Word = S(term);
        for (const QString& w : words)
            EXPECT_EQ(ElementMentioned(TElementKind::Dictionary, names, TPreparedText("The " + S(w) + " here")),
                      caseBlind(w))
                << "mention of " << S(w);
    }
    EXPECT_TRUE(answers.allAnswered());
}
