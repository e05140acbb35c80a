// Every copy the program keeps of a work, restored the way the program restores it, opens whole:
// the compressed copy and the one before it through "Restore Project from Backup file" (Yes to
// open), the zip archives (running, before a change, hourly, daily) unpacked as the backup
// manager's Extract To unpacks them, and the black-box copies resurrected, each then opened.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"

#include "core/FileRoutines.h"
#include "platform/Clock.h"
#include "projects/BackupFiles.h"
#include "projects/ProjectRows.h"
#include "testpaths.h"
#include "window/uAsk.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

// The copies of the work named `base` that the program made: in the backup folder and in the
// black box.
QFileInfoList copiesOf(const QString& base, const QString& backups, const QString& blackBox)
{
    QFileInfoList copies;
    for (const QFileInfo& f : QDir(backups).entryInfoList(QDir::Files, QDir::Name)) {
        const QString rest = f.fileName().mid(base.size());
        if (f.fileName().startsWith(base) &&
            (rest.startsWith(QStringLiteral(" - ")) ||
             QStringList{".zip", ".Last.zip", ".quilBak", ".last.quilBak"}.contains(rest)))
            copies << f;
    }
    for (const QString& name : {base + QStringLiteral(".quil"), base + QStringLiteral(".last.quil")})
        if (const QFileInfo f(blackBox + name); f.isFile())
            copies << f;
    return copies;
}

struct TKeptCopy {
    QString what; // "<work> after save <n>: <copy>"
    QString file;
};

} // namespace

TEST(EveryCopyRestores, EachCopyAfterTheFirstSecondAndThirdSaveOpensWithEveryChapter)
{
    const QDate day(2025, 3, 10);
    testenv::clock().setNow(QDateTime(day, QTime(9, 30)));
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.w.prefs().Settings.EnableBlackBox = true;
    s.w.prefs().Paths.BlackBoxDir = p(QStringLiteral("settings/BlackBox/"));
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    const QString backups = testenv::path(QStringLiteral("Backups/"));
    const QString blackBox = Q(s.w.prefs().Paths.BlackBoxDir);

    struct TWork {
        const char* name;
        QString from; // a file opened as it is; none: New - Blank Document
    };
    const TWork works[] = {
        {"Fresh", QString()},
        {"Bible", testenv::fixture(QStringLiteral("elements/Bible.quil"))},
        {"Example", QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")},
    };
    std::vector<TKeptCopy> kept;
    std::map<QString, TStrings> chaptersOf;
    int daysOn = 0;
    for (const TWork& work : works) {
        const QString base = QLatin1String(work.name);
        const QString file = QStringLiteral("Works/") + base + QStringLiteral(".quil");
        if (work.from.isEmpty()) {
            s.newWork(answers, file);
        } else {
            ASSERT_TRUE(s.projects().LoadProject(S(testenv::writeFile(file, testenv::readFile(work.from))))) << work.name;
            s.projects().tmrSelectorTimer();
        }
        QTreeWidget& rows = *s.w.ui.lvProject;
        ASSERT_GT(rows.topLevelItemCount(), 0) << work.name;
        rows.setCurrentItem(rows.topLevelItem(0));
        s.projects().lvProjectClick();
        chaptersOf[base] = s.w.work().List(TRecordList::Chapters);

        for (int save = 1; save <= 3; ++save) {
            s.w.ui.rtfEditor->SetText("Typed for save " + std::to_string(save) + " of the work.");
            s.w.work().SetModified(true);
            s.trigger("actFileSave");
            // The daily archive at midnight, then an hourly one, of the file as the hour's log line left
            // it. Each save's hour differs from the one before it, so each makes its own hourly archive.
            testenv::clock().setNow(QDateTime(day.addDays(++daysOn), QTime(0, 0, 0)));
            s.projects().tmrHourlyTimer();
            const QTime hour(save, 0, 0);
            testenv::clock().setNow(QDateTime(day.addDays(daysOn), hour));
            s.projects().tmrHourlyTimer();
            testenv::clock().setNow(testenv::clock().now().addSecs(90));

            const QString keep = testenv::path(QStringLiteral("Kept/%1/%2/").arg(base).arg(save));
            QDir().mkpath(keep);
            const QFileInfoList copies = copiesOf(base, backups, blackBox);
            for (const QFileInfo& copy : copies) {
                const QString where = copy.absolutePath() + QLatin1Char('/') == blackBox ? QStringLiteral("BlackBox ")
                                                                                           : QString();
                const QString target = keep + where + copy.fileName();
                ASSERT_TRUE(QFile::copy(copy.absoluteFilePath(), target));
                kept.push_back({QStringLiteral("%1 after save %2: %3%4").arg(base).arg(save).arg(where, copy.fileName()),
                                target});
            }
            // Each kind of copy is among those restored below.
            QStringList names;
            for (const QFileInfo& copy : copies)
                names << copy.fileName();
            const QString daily = QStringLiteral(" - ") + day.addDays(daysOn).toString(QStringLiteral("ddMMyyyy")) + ".zip";
            const QString hourly = QStringLiteral(" - ") + hour.toString(QStringLiteral("hh")) + "00.zip";
            QStringList made = {".quilBak", ".zip", hourly, daily, ".quil"};
            if (save > 1)
                made << QStringList{".last.quilBak", ".Last.zip", ".last.quil"};
            for (const QString& end : made)
                EXPECT_TRUE(names.contains(base + end)) << work.name << " after save " << save << ": " << S(end);
        }
    }
    ASSERT_TRUE(answers.allAnswered());

    int n = 0;
    for (const TKeptCopy& copy : kept) {
        SCOPED_TRACE(S(copy.what));
        const QString target = testenv::path(QStringLiteral("Restored/R%1.quil").arg(++n));
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QString name = QFileInfo(copy.file).fileName();
        if (name.endsWith(QStringLiteral(".quilBak"))) {
            answers.then(1, copy.file).then(1, target).then(TfrmAsk::ResultYes);
            s.trigger("actFileRestoreBak");
        } else {
            // A zip unpacked by Extract To, a black-box copy resurrected into another folder; then opened.
            QString restored = target;
            if (name.endsWith(QStringLiteral(".zip"))) {
                const QString root = testenv::path(QStringLiteral("Restored/Extracted %1").arg(n));
                ASSERT_EQ(ExtractBackup(S(copy.file), S(root)), TExtractOutcome::Extracted);
                const QFileInfoList unpacked =
                    QDir(root + QLatin1Char('/') + QFileInfo(copy.file).completeBaseName()).entryInfoList(QDir::Files);
                ASSERT_EQ(unpacked.size(), 1);
                restored = unpacked.front().absoluteFilePath();
            } else {
                ASSERT_TRUE(CopyFileKeepTime(S(copy.file), S(target)));
            }
            EXPECT_TRUE(s.projects().LoadProject(S(restored)));
        }
        ASSERT_TRUE(answers.allAnswered());
        const QString work = QFileInfo(copy.file).path().section(QLatin1Char('/'), -2, -2);
        const TStrings& chapters = chaptersOf.at(work);
        EXPECT_NE(s.w.work().ProjectFileName.find("Restored"), std::string::npos) << "the restored copy is open";
        EXPECT_EQ(s.w.work().List(TRecordList::Chapters), chapters);
        EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), static_cast<int>(chapters.size()));
        // Every chapter holds its text as the copy held it.
        const TBigIniFile held(s.w.work().ProjectFileName);
        for (std::size_t i = 0; i < chapters.size(); ++i)
            EXPECT_EQ(s.w.work().Chapters->GetChapterText(chapters[i]),
                      ReadChapterLoad(held, chapters[i], static_cast<int>(i)).Text)
                << chapters[i];
    }
}
