// A small work taken the way an author takes a long one: New, three text files imported as
// chapters, Save, a whole-work HTML export, then closed and opened again and saved once more.
// Saving, importing and exporting are tuned for long works; the files they write must stay what
// they have always been, to the byte. The golden copies under fixtures/projects/sameoutput were
// written by the program before that tuning; since then the work's file holds its chapter order and
// its (empty) element lists from its first write on, not from the first save, and the new work's
// first chapter, which nobody typed in, keeps the record it was made with. GUIDs are random, the test folder differs per run,
// and so are the login and the machine, so they are replaced by stable names before the comparison.
#include "chapters/ChapterEditor.h"
#include "ProjectsTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <zlib.h>

namespace {

const QString kFolder = QStringLiteral("projects/sameoutput/");

// Every GUID becomes {GUID-n} in the order of first appearance, the test folder becomes <home>.
struct Stable {
    QMap<QString, QString> names;
    QByteArray operator()(const QByteArray& bytes)
    {
        QString text = QString::fromUtf8(bytes);
        text.replace(testenv::home(), QStringLiteral("<home>"));
        // New fills these from the login and the machine.
        static const QRegularExpression who(QStringLiteral("^(CreatedBy|CreatedOn|EMail|Copyright)=.*$"),
                                            QRegularExpression::MultilineOption);
        text.replace(who, QStringLiteral("\\1=<who>\r"));
        static const QRegularExpression guid(QStringLiteral("\\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\\}"));
        QString out;
        qsizetype from = 0;
        for (auto it = guid.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(from, m.capturedStart() - from);
            auto found = names.find(m.captured());
            if (found == names.end())
                found = names.insert(m.captured(), QStringLiteral("{GUID-%1}").arg(names.size() + 1));
            out += *found;
            from = m.capturedEnd();
        }
        out += text.mid(from);
        return out.toUtf8();
    }
};

std::string golden(const char* name)
{
    return testenv::readFile(testenv::fixture(kFolder + QLatin1String(name))).toStdString();
}

QByteArray inflated(const QByteArray& copy)
{
    QByteArray out(64 * 1024 * 1024, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(copy.constData()),
                   static_cast<uLong>(copy.size())) != Z_OK)
        return "not a compressed copy";
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace

TEST(SameOutput, ImportSaveExportAndReopenWriteTheBytesTheyAlwaysWrote)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.w.prefs().Settings.Author = "Ann Writer";
    s.newWork(answers, QStringLiteral("Works/Harbour.quil"));
    const QString work = testenv::path(QStringLiteral("Works/Harbour.quil"));
    Stable stable;
    const auto file = [&](const QString& path) { return stable(testenv::readFile(path)).toStdString(); };

    QStringList texts;
    for (const char* name : {"Chapter 01 The Harbour.txt", "Chapter 02 Letters.txt", "Chapter 03 Ending.txt"})
        texts << testenv::fixture(kFolder + QLatin1String(name));
    answers.then(1, texts.join(QLatin1Char('\n')));
    s.trigger("actImportTXT");
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 4);
    EXPECT_EQ(file(work), golden("imported.quil"));

    s.trigger("actFileSave");
    EXPECT_EQ(file(work), golden("saved.quil"));
    const QByteArray copy = testenv::readFile(testenv::path(QStringLiteral("Backups/Harbour.quilBak")));
    EXPECT_TRUE(copy.startsWith("\x78\xDA")) << "one zlib stream of the highest level";
    EXPECT_TRUE(inflated(copy).startsWith("[Properties]\r\n"));

    s.w.ui.lvProject->clearSelection();
    s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(1));
    s.w.ui.lvProject->topLevelItem(1)->setSelected(true);
    answers.then(1, testenv::path(QStringLiteral("Exports/Harbour.html"))).then(7);
    s.trigger("actExportDocumentHTMLSingle");
    EXPECT_EQ(file(testenv::path(QStringLiteral("Exports/Harbour.html"))), golden("export.html"));
    EXPECT_EQ(file(work), golden("exported.quil"));

    ASSERT_TRUE(s.projects().LoadProject(S(work)));
    s.projects().tmrSelectorTimer();
    EXPECT_EQ(file(work), golden("opened.quil"));
    s.w.ui.rtfEditor->SetText(s.w.ui.rtfEditor->Text() + "One more line.");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    EXPECT_EQ(file(work), golden("resaved.quil"));
    EXPECT_TRUE(answers.allAnswered());
}
