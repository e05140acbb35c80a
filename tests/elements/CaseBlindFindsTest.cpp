// The finds of the element pages that ignore case: the dictionary's Select by Word and the
// research documents' Find by Title and by Summary select what a reader ignoring case would.
#include "elements/InputAnswers.h"
#include "elements/StudiesSupport.h"

#include <gtest/gtest.h>

namespace {

// The words the pages hold, one dictionary entry and one research document (its title, and the
// same text as its summary) each.
const char* const kWords[] = {"Stra\u00DFe", "cafe\u0301 au lait", "\u0130stanbul", "\uFB01ord",
                              "\u03A3\u03BF\u03C6\u03AF\u03B1", "Zoran"};

std::string guidOf(char kind, std::size_t i)
{
    return "{" + std::string(1, kind) + "2000000-0000-0000-0000-00000000000" + std::to_string(i) + "}";
}

// The sample work with the dictionary and the documents replaced by kWords.
QString wordsWork()
{
    QString text = QString::fromUtf8(testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil"))));
    text.truncate(text.indexOf(QLatin1String("[DictionaryList]")));
    std::string lists = "[DictionaryList]\nCount=" + std::to_string(std::size(kWords)) + "\n";
    std::string documents = "[Documents]\nCount=" + std::to_string(std::size(kWords)) + "\n";
    std::string sections;
    for (std::size_t i = 0; i < std::size(kWords); ++i) {
        lists += std::to_string(i + 1) + "=" + guidOf('E', i) + "\n";
        documents += std::to_string(i + 1) + "=" + guidOf('B', i) + "\n";
        sections += "[" + guidOf('E', i) + "]\nWord=" + kWords[i] + "\n";
        sections += "[" + guidOf('B', i) + "]\nTitle=" + kWords[i] + "\nSummary=" + kWords[i] + "\n";
    }
    return testenv::writeFile(QStringLiteral("Works/Words.quil"), (text + Q(lists + documents + sections)).toUtf8());
}

QStringList selected(QTreeWidget* lv, int column)
{
    QStringList out;
    for (QTreeWidgetItem* r : lv->selectedItems())
        out << r->text(column);
    return out;
}

TEST(CaseBlindFinds, EveryFindOfThePagesReadsTheWordsAsAReaderIgnoringCase)
{
    ScriptedAnswerer answers;
    Studies s;
    ASSERT_TRUE(s.projects().LoadProject(S(wordsWork())));
    const struct {
        QString typed;
        QString found;
    } cases[] = {
        {QStringLiteral("STRASSE"), Q(kWords[0])},
        {QStringLiteral("CAF\u00C9"), Q(kWords[1])},   // one accented letter, found beside its two-part form
        {QStringLiteral("istanbul"), Q(kWords[2])},
        {QStringLiteral("FIORD"), Q(kWords[3])},
        {QStringLiteral("\u03C3\u03BF\u03C6\u03AF\u03B1"), Q(kWords[4])},
        {QStringLiteral("cafe au"), QString()},       // a letter without its accent is another
    };
    struct Find {
        const char* action;
        QTreeWidget* list;
        int column;
    };
    const Find finds[] = {
        {"actDictSearchByWord", s.w.ui.lvDefinitions, 1},
        {"actDocuFindByTitle", s.w.ui.lvDocu, 0},
        {"actDocuFindBySummary", s.w.ui.lvDocu, 1},
    };
    for (const Find& f : finds) {
        for (const auto& c : cases) {
            answers.then(typeInput(c.typed));
            s.trigger(f.action);
            EXPECT_EQ(selected(f.list, f.column), c.found.isEmpty() ? QStringList() : QStringList{c.found})
                << f.action << " " << S(c.typed);
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}

} // namespace
