// Works the program saved, cut short at every line end and inside lines: a cut that loses anything
// the work holds is refused, or opens saying that its last section may be incomplete (its last
// line whole); a cut that opens unsaid holds every line of the whole work.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "core/IniReadAround.h"
#include "projects/WorkFileCheck.h"
#include "testpaths.h"
#include "work/WorkLists.h"

#include <QTreeWidget>
#include <QFile>
#include <QLineEdit>

#include <algorithm>

namespace {

TStrings linesOf(const TBigIniFile& doc)
{
    TStrings lines;
    doc.ReadAll(lines);
    return lines;
}

// The check the load makes before it opens a file; "" when it would open it.
std::string refusal(const QString& file, const TBigIniFile& doc)
{
    std::string why = CheckWorkBytes(S(file)).Why;
    return why.empty() ? CheckWorkDocument(doc) : why;
}

// The open says the work's last section may be incomplete (its last line whole).
bool saidShort(const TBigIniFile& doc) { return WorkWrittenByProgram(doc) && !EndsShortNote(doc).empty(); }

struct CutCount {
    int cuts = 0;
    int refused = 0;
    int acceptedWithContentMissing = 0;
    std::string firstMissed;
};

// Cuts `bytes` after every line end and 4 bytes before it.
CutCount cutEverywhere(const QByteArray& bytes, const char* work)
{
    const QString whole = testenv::writeFile(QStringLiteral("whole.quil"), bytes);
    const TBigIniFile wholeDoc(S(whole));
    const TStrings all = linesOf(wholeDoc);
    EXPECT_EQ(refusal(whole, wholeDoc), "") << work << " is whole";
    std::vector<qsizetype> ends;
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1)) {
        ends.push_back(at + 1);
        if (at >= 4)
            ends.push_back(at - 4);
    }
    CutCount count;
    for (const qsizetype end : ends) {
        if (end <= 0 || end >= bytes.size())
            continue;
        const QString cut = testenv::writeFile(QStringLiteral("cut.quil"), bytes.left(end));
        const TBigIniFile doc(S(cut));
        ++count.cuts;
        if (!refusal(cut, doc).empty()) {
            ++count.refused;
        } else if (linesOf(doc) != all && !saidShort(doc)) {
            if (count.acceptedWithContentMissing++ == 0)
                count.firstMissed = "cut at byte " + std::to_string(end) + " of " + std::to_string(bytes.size()) +
                                    ", after \"" + bytes.left(end).right(40).toStdString() + "\"";
        }
    }
    return count;
}

void expectEveryLossRefused(const QByteArray& bytes, const char* work)
{
    const CutCount c = cutEverywhere(bytes, work);
    EXPECT_EQ(c.acceptedWithContentMissing, 0)
        << work << ": " << c.cuts << " cuts, " << c.refused << " refused; first accepted with content missing: "
        << c.firstMissed;
}

} // namespace

TEST(CutWork, WorksTheProgramWroteOpenInEveryState)
{
    // Before its first save, after an export, after an open, and the example work.
    const QString sameOutput = QStringLiteral("projects/sameoutput/");
    for (const QString& work : {testenv::fixture(sameOutput + QStringLiteral("imported.quil")),
                                testenv::fixture(sameOutput + QStringLiteral("exported.quil")),
                                testenv::fixture(sameOutput + QStringLiteral("opened.quil")),
                                QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")}) {
        std::unique_ptr<TBigIniFile> doc;
        EXPECT_EQ(CheckWorkFile(S(work), doc).Why, "") << work.toStdString();
    }
}

TEST(CutWork, EveryCutOfTheSavedSampleThatLosesContentIsRefused)
{
    for (const char* name : {"saved.quil", "resaved.quil"})
        expectEveryLossRefused(
            testenv::readFile(testenv::fixture(QStringLiteral("projects/sameoutput/") + QLatin1String(name))), name);
}

TEST(CutWork, EveryCutOfWorksSavedHereThatLosesContentIsRefused)
{
    // Works written by hand with every kind of element, opened and saved by the program: their
    // lists stand at the top and what the save adds at the end.
    for (const char* fixture : {"elements/Bible.quil", "elements/Trade.quil", "projects/OddCases.quil"}) {
        Studio s;
        const QString file = testenv::writeFile(QStringLiteral("Works/Work.quil"),
                                                testenv::readFile(testenv::fixture(QLatin1String(fixture))));
        ASSERT_TRUE(s.projects().LoadProject(S(file))) << fixture;
        s.projects().tmrSelectorTimer();
        s.w.work().SetModified(true);
        s.trigger("actFileSave");
        expectEveryLossRefused(testenv::readFile(file), fixture);
    }
}

TEST(CutWork, ACutWorkIsRefusedNamingWhatIsMissingAndWhereItsCopiesAre)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnableBlackBox = true;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    s.newWork(answers, QStringLiteral("Works/Harbour.quil"));
    const QString harbour = testenv::path(QStringLiteral("Works/Harbour.quil"));
    for (const char* text : {"The harbour at dawn.", "The harbour at dusk."}) {
        s.w.ui.rtfEditor->SetText(text);
        s.w.work().SetModified(true);
        s.trigger("actFileSave");
    }
    const QByteArray saved = testenv::readFile(harbour);
    s.newWork(answers, QStringLiteral("Works/Other.quil"));
    const std::string other = s.w.work().ProjectFileName;

    const QByteArrayList lines = saved.split('\n');
    ASSERT_GT(lines.size(), 250);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* named;
    } cases[] = {
        {"after line 100", lines.mid(0, 100).join('\n') + '\n', "which every saved work holds, are missing"},
        {"inside line 250", lines.mid(0, 250).join('\n').chopped(4), "it ends inside a line of its section \"Export\""},
        {"before a section past line 200", saved.left(saved.indexOf("\r\n[", lines.mid(0, 200).join('\n').size()) + 2),
         "which every saved work holds, are missing"},
        {"before its last section", saved.left(saved.lastIndexOf("\r\n[") + 2), "is missing"},
    };
    for (const auto& c : cases) {
        testenv::writeFile(QStringLiteral("Works/Harbour.quil"), c.bytes);
        const auto before = snapshot();
        answers.then(1);
        EXPECT_FALSE(s.projects().LoadProject(S(harbour))) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what << ": nothing is written";
        EXPECT_EQ(s.w.work().ProjectFileName, other) << c.what << ": the open work stays open";
        EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1) << c.what;
        ASSERT_FALSE(answers.asked().empty());
        const QString message = answers.asked().back().text;
        EXPECT_TRUE(message.contains(QStringLiteral("cut short"))) << c.what;
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << c.what << ": " << message.toStdString();
        // Where the earlier copies are and how to bring one back.
        const QString blackBox = QStringLiteral("in the black box, ") + Q(s.w.prefs().Paths.BlackBoxDir);
        const QString backups = QStringLiteral("in ") + testenv::path(QStringLiteral("Backups/"));
        for (const QString& copy : {blackBox + QStringLiteral("\n    Harbour.quil   "),
                                    QStringLiteral("    Harbour.last.quil   "), backups,
                                    QStringLiteral("    Harbour.zip   "), QStringLiteral("    Harbour.Last.zip   "),
                                    QStringLiteral("    Harbour.quilBak   ")})
            EXPECT_TRUE(message.contains(copy)) << c.what << ": " << copy.toStdString() << " in " << message.toStdString();
        for (const char* how : {"View Blackbox", "Resurrect", "Restore Project from Backup file", "zip program"})
            EXPECT_TRUE(message.contains(QLatin1String(how))) << c.what << ": " << how;
    }
    EXPECT_TRUE(answers.allAnswered());
}

namespace {

// A section that holds only an empty list or empty values holds nothing a writer could miss.
bool holdsNothing(const TStrings& lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l == "Count=0" || (!l.empty() && l.back() == '='); });
}

// The first section of `whole` whose lines `cut` does not hold (and which holds something); "" for none.
std::string firstSectionLost(const TBigIniFile& cut, const TBigIniFile& whole)
{
    TStrings sections;
    whole.ReadSections(sections);
    for (const std::string& name : sections) {
        TStrings want, have;
        whole.ReadSectionValues(name, want);
        cut.ReadSectionValues(name, have);
        if (have != want && !(have.empty() && holdsNothing(want)))
            return name;
    }
    return {};
}

// Fills the named line edits of the dialog the next step answers, then presses OK.
ScriptedAnswerer::Step typedInto(std::vector<std::pair<const char*, QString>> fields)
{
    return [fields](platform::ModalRequest& req) {
        for (const auto& [name, text] : fields) {
            auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
            EXPECT_NE(edit, nullptr) << name;
            if (edit)
                edit->setText(text);
        }
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

// Works the program wrote, cut at every line end and inside every line. A work made here, saved
// or not, ends every write with a section a cut loses (the audit log until the first save, the
// to-do list after it), so each cut that takes more than the end of that section's closing empty
// line is refused with the file left as it was, a record written at once after the last save
// included. The shipped example, written elsewhere, may instead open
// without the listed entries whose records the cut took, and say so: never silently short.
TEST(CutWork, WorksTheProgramWroteAreRefusedWhereverTheyAreCut)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Fresh.quil"));
    const QString freshFile = testenv::path(QStringLiteral("Works/Fresh.quil"));
    answers.then(typedInto({{"txtCharDisplayName", QStringLiteral("Zed")}, {"txtCharFirstName", QStringLiteral("Zed")}}));
    s.trigger("actCharAdd");
    ASSERT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 1);
    const std::string zed = s.w.work().List(TRecordList::Characters).at(0);
    const QByteArray newWork = testenv::readFile(freshFile);
    answers.then(typedInto({{"txtItemDisplayName", QStringLiteral("Lamp")}}));
    s.trigger("actItemAdd");
    ASSERT_EQ(s.w.ui.lvItems->topLevelItemCount(), 1);
    const QByteArray fresh = testenv::readFile(freshFile);
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    answers.then(typedInto({{"txtCharDisplayName", QStringLiteral("Ada")}, {"txtCharFirstName", QStringLiteral("Ada")}}));
    s.trigger("actCharAdd");
    ASSERT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 2);
    const std::string ada = s.w.work().List(TRecordList::Characters).at(1);
    const QByteArray savedThenAdded = testenv::readFile(freshFile);
    s.newWork(answers, QStringLiteral("Works/Other.quil"));
    const std::string other = s.w.work().ProjectFileName;

    const struct {
        const char* what;
        QByteArray bytes;
        bool madeHere;
        std::string record; // a record the load is tried without ("" none)
    } works[] = {
        {"the shipped example", testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")), false, ""},
        {"a new work with a character", newWork, true, zed},
        {"a new work with elements", fresh, true, zed},
        {"a saved work with a character added after its save", savedThenAdded, true, ada},
    };
    for (const auto& work : works) {
        const QString wholeFile = testenv::writeFile(QStringLiteral("Cuts/whole.quil"), work.bytes);
        std::unique_ptr<TBigIniFile> whole;
        ASSERT_EQ(CheckWorkFile(S(wholeFile), whole).Why, "") << work.what << " is whole";
        std::vector<qsizetype> lineEnds, cuts;
        for (qsizetype at = work.bytes.indexOf('\n'); at >= 0; at = work.bytes.indexOf('\n', at + 1))
            lineEnds.push_back(at + 1);
        qsizetype start = 0;
        for (const qsizetype end : lineEnds) {
            for (const qsizetype inside : {start + 1, (start + end) / 2, end - 3})
                if (inside > start && inside < end)
                    cuts.push_back(inside);
            cuts.push_back(end);
            start = end;
        }
        int refused = 0, saidSo = 0, opened = 0;
        std::string firstSilent, firstSaidSo;
        for (const qsizetype end : cuts) {
            if (end >= work.bytes.size())
                continue;
            const QString cut = testenv::writeFile(QStringLiteral("Works/Cut.quil"), work.bytes.left(end));
            std::unique_ptr<TBigIniFile> doc;
            const std::string why = CheckWorkFile(S(cut), doc).Why;
            const std::string where = "cut at byte " + std::to_string(end) + " of " + std::to_string(work.bytes.size()) +
                                      " (after \"" + work.bytes.left(end).right(30).toStdString() + "\")";
            if (!why.empty()) {
                ++refused;
                continue;
            }
            if (!MissingRecords(*doc).empty()) {
                if (firstSaidSo.empty())
                    firstSaidSo = where;
                ++saidSo;
                continue;
            }
            ++opened;
            // One whose last line is whole opens, saying its last section may be incomplete.
            if (const std::string lost = firstSectionLost(*doc, *whole);
                !lost.empty() && firstSilent.empty() && !saidShort(*doc))
                firstSilent = where + " opens without [" + lost + "]";
        }
        EXPECT_EQ(firstSilent, "") << work.what << ": " << refused << " refused, " << saidSo << " said so, " << opened
                                   << " opened";
        EXPECT_GT(refused, 0) << work.what;
        // Only a cut that takes nothing but the end of the closing empty line opens a work made here.
        if (work.madeHere)
            EXPECT_EQ(firstSaidSo, "") << work.what << ": " << refused << " refused, " << saidSo << " said so, "
                                       << opened << " opened";

        // The load itself: a cut before the chapter list, and one just before a record, are
        // refused and nothing is written; the window keeps the work it had.
        std::vector<qsizetype> loads = {work.bytes.indexOf("[ChapterList]")};
        if (!work.record.empty())
            loads.push_back(work.bytes.indexOf("\r\n[" + QByteArray::fromStdString(work.record) + "]\r\n") + 2);
        for (const qsizetype at : loads) {
            ASSERT_GT(at, 0) << work.what;
            const QString cut = testenv::writeFile(QStringLiteral("Works/Cut.quil"), work.bytes.left(at));
            const auto before = snapshot();
            answers.then(1);
            EXPECT_FALSE(s.projects().LoadProject(S(cut))) << work.what << ", cut at " << at;
            EXPECT_EQ(snapshot(), before) << work.what << ", cut at " << at << ": nothing is written";
            EXPECT_EQ(s.w.work().ProjectFileName, other) << work.what;
            ASSERT_FALSE(answers.asked().empty());
            EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("cut short"))) << work.what;
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}
