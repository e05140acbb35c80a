// Works the program saved, cut short at every line end and inside lines: a cut that loses anything
// the work holds is refused; a cut that opens holds every line of the whole work.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "projects/WorkFileCheck.h"
#include "testpaths.h"

#include <QTreeWidget>
#include <QFile>
#include <QFileInfo>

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
    std::string why = CheckWorkBytes(S(file));
    return why.empty() ? CheckWorkDocument(doc) : why;
}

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
        } else if (linesOf(doc) != all) {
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
        QFile::copy(file, QStringLiteral("/tmp/h38/") + QFileInfo(QLatin1String(fixture)).fileName());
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
        {"after line 100", lines.mid(0, 100).join('\n') + '\n', "it ends inside its section"},
        {"inside line 250", lines.mid(0, 250).join('\n').chopped(4), "it ends inside its section"},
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
