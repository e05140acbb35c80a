// A chapter title the writer pastes with a control character in it (a bell copied from a terminal)
// is kept without it: the saved work, the page exported from it and the next open are clean.
#include "ChapterWindowSupport.h"

#include "harness/HtmlChecker.h"
#include "window/WriterLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {

// Tab, line feed and carriage return pass because they are ordinary layout in text files. Bytes
// from 0x80 up pass too, so UTF-8 letters are not flagged; 0x07, 0x1B and 0x7F are.
bool holdsControlCharacter(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20 without this cast.
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
    });
}

} // namespace

TEST(ChapterTitlePaste, ABellPastedIntoTheTitleIsNeitherSavedNorExportedNorFoundOnTheNextOpen)
{
    // Declared outside the block so the path outlives the first window, which is destroyed before
    // the second open.
    std::string file;
    {
        ScriptedAnswerer answers;
        ChapterWindow s;
        ASSERT_TRUE(s.open({{testGuid(1), {"The tide came in."}, "Title=Harbour\r\n"}}));
        s.w.show();
        QApplication::processEvents();
        s.show(0);
        QLineEdit* title = s.panel().txtChapter_Title;
        title->setFocus();
        // The paste has to replace the old title; otherwise the field would hold both texts.
        title->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("Harbour\aLights\x1B"));
        // A real key press takes the field's own paste route, which setText() on the field would
        // bypass.
        QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(title->text(), QStringLiteral("HarbourLights"));
        EXPECT_EQ(s.w.ui.tsChapterTitle->writerText(), QStringLiteral("HarbourLights")) << "the header shows what is kept";

        s.trigger("actFileSave");
        EXPECT_EQ(s.ondisk(testGuid(1), "Title"), "HarbourLights");
        const QByteArray saved = testenv::readFile(Q(s.file));
        EXPECT_FALSE(holdsControlCharacter(saved)) << saved.toStdString();

        const QString page = testenv::path(QStringLiteral("Exports/Harbour.html"));
        // Queued before the trigger, since the export asks for its path while the action runs.
        answers.then(1, page);
        s.trigger("actExportCurrentHTML");
        const QByteArray html = testenv::readFile(page);
        EXPECT_TRUE(html.contains("HarbourLights"));
        EXPECT_FALSE(holdsControlCharacter(html)) << html.toStdString();
        if (HtmlCheckerMissing().isEmpty()) {
            // Tells an empty problem list from a checker that never ran.
            bool ran = false;
            const std::vector<THtmlProblem> problems = CheckHtmlPages({page}, ran);
            ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
            // Other complaints about the page are tolerated here; only those naming a code point
            // fail.
            for (const THtmlProblem& p : problems)
                EXPECT_FALSE(p.Message.contains(QStringLiteral("code point"), Qt::CaseInsensitive)) << DescribeHtmlProblems({p});
        }
        EXPECT_TRUE(answers.allAnswered());
        file = s.file;
    }
    // The next open asks nothing: no box of dropped characters, no copy kept.
    ScriptedAnswerer unasked;
    Studio again;
    ASSERT_TRUE(again.projects().LoadProject(file));
    EXPECT_TRUE(unasked.asked().empty()) << unasked.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(again.w.work().IsModified()) << "the open found nothing to drop";
    // The empty default makes a missing title fail as well.
    EXPECT_EQ(again.reread().ReadString(testGuid(1), "Title", ""), "HarbourLights");
}
