// The batch exporter: each listed work is loaded and exported with the same settings.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "markup/uDLGCustomExport.h"
#include "window/WriterLabel.h"
#include "harness/SettingsOnDisk.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Types a name into the one-line input box.
ScriptedAnswerer::Step typed(const char* name)
{
    return [name](platform::ModalRequest& r) {
        if (auto* edit = r.dialog ? r.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr)
            edit->setText(QLatin1String(name));
        return platform::ModalAnswer{1, QString()};
    };
}

struct Batch : ExportWork {
    std::string first, second;
    Batch()
    {
        // The texts of "Dawn" and "Dusk" are only in memory: typed into the editor, they are saved.
        for (int i : {1, 2}) {
            const std::string text = w.work().Chapters->GetChapterText(guid(i));
            select(i);
            projects().lvProjectClick();
            w.ui.rtfEditor->SetText(text);
        }
        select(0);
        projects().lvProjectClick();
        projects().actFileSaveExecute();
        first = w.work().ProjectFileName;
        answers.then(6).then(1, testenv::path(QStringLiteral("Works/Second.quil")));
        w.projects().actFileNewExecute();
        second = w.work().ProjectFileName;
        // Each work's first chapter is "Chapter 01"; their texts tell them apart.
        projects().tmrSelectorTimer();
        select(0);
        w.ui.rtfEditor->SetText("Harbour lights of the second work\n");
        projects().lvProjectClick();
        projects().actFileSaveExecute();
    }
    // Opens the batch exporter; `step` works in it before it closes.
    void run(const std::function<void(TfrmDLGCustomExport&)>& step)
    {
        answers.then([step](platform::ModalRequest& r) {
            auto* dlg = qobject_cast<TfrmDLGCustomExport*>(r.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                step(*dlg);
            return platform::ModalAnswer{0, QString()};
        });
        trigger("actExportCustomTool");
    }
};

TEST(BatchExport, ExportsEveryListedWorkAndLeavesAnUnnamedWork)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Batch"));
    QDir().mkpath(out);
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(4);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(Q(s.second));
        s.answers.then(6);
        d.btnGoClick();
    });
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Novel.ctd")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Second.ctd")));
    EXPECT_TRUE(s.w.work().ProjectFileName.empty()) << "a later Save asks for a new name";
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.QuietLoad);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(s.answers.allAnswered());
}

namespace {

// Every file under `folder`, by its path inside it, with what it holds.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(folder).relativeFilePath(file)] = testenv::readFile(file);
    }
    return files;
}

} // namespace

// Each type the exporter offers writes the files of every listed work, found by what they hold;
// the types with one file per chapter give each work a folder of its own, so both works' "Chapter
// 01" pages stay. The e-book types run the real converter.
TEST(BatchExport, EveryTypeWritesTheFilesOfEachWork)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    // The converter's web engine (PDF) refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Each file written, and something it holds ("" for a file only expected not to be empty).
    using Files = std::map<QString, const char*>;
    const Files html{{"Novel.html", "Night falls"}, {"Second.html", "Harbour lights"}};
    const Files pages{{"Novel/Chapter 01.html", "Bold"},
                      {"Novel/Dawn.html", "Quiet"},
                      {"Novel/Dusk.html", "Night falls"},
                      {"Second/Chapter 01.html", "Harbour lights"}};
    const Files text{{"Novel.txt", "Night falls"}, {"Second.txt", "Harbour lights"}};
    const Files texts{{"Novel/Chapter 01.txt", "start of Chapter 01"},
                      {"Novel/Dawn.txt", "Second line"},
                      {"Novel/Dusk.txt", "Night falls"},
                      {"Second/Chapter 01.txt", "Harbour lights"}};
    const std::map<QString, Files> expected{
        {QStringLiteral("HTML - Single File"), html},
        {QStringLiteral("HTML - Multiple Files"), pages},
        {QStringLiteral("TEXT - Single File"), text},
        {QStringLiteral("TEXT - Multiple Files"), texts},
        {QStringLiteral("CTD - Single File"), {{"Novel.ctd", ""}, {"Second.ctd", ""}}},
        {QStringLiteral("ePub - Single File"), {{"Novel.epub", "application/epub+zip"}, {"Second.epub", "application/epub+zip"}}},
        {QStringLiteral("MOBI - Single File"), {{"Novel.mobi", "BOOKMOBI"}, {"Second.mobi", "BOOKMOBI"}}},
        {QStringLiteral("Kindle - Single File"), {{"Novel.azw3", "BOOKMOBI"}, {"Second.azw3", "BOOKMOBI"}}},
        {QStringLiteral("PDF - Single File"), {{"Novel.pdf", "%PDF-"}, {"Second.pdf", "%PDF-"}}},
        {QStringLiteral("Custom (CTF) - Single File"), {{"Novel.xml", "<p>Night falls</p>"}, {"Second.xml", "Harbour lights"}}},
    };

    Batch s;
    s.run([&](TfrmDLGCustomExport& d) {
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(Q(s.second));
        d.feCTFFile->setText(testenv::fixture(QStringLiteral("markup/export.qlctf")));
        ASSERT_EQ(d.cboType->count(), static_cast<int>(expected.size()));
        for (int type = 0; type < d.cboType->count(); ++type) {
            const QString name = d.cboType->itemText(type);
            SCOPED_TRACE(S(name));
            const QString out = testenv::path(QStringLiteral("Batch/%1").arg(type));
            QDir().mkpath(out);
            d.cboType->setCurrentIndex(type);
            d.deOutput->setText(out);
            s.answers.then(6);
            d.btnGoClick();
            EXPECT_NE(s.w.mainStatus().panelText(TMainStatus::PanelMessage), QStringLiteral("Please Select A Chapter First!"));
            const std::map<QString, QByteArray> written = filesUnder(out);
            QStringList names;
            for (const auto& [file, bytes] : written)
                names << file;
            const auto wanted = expected.find(name);
            ASSERT_NE(wanted, expected.end());
            QStringList wantedNames;
            for (const auto& [file, holds] : wanted->second)
                wantedNames << file;
            EXPECT_EQ(names, wantedNames);
            for (const auto& [file, holds] : wanted->second) {
                const auto got = written.find(file);
                if (got == written.end())
                    continue;
                EXPECT_FALSE(got->second.isEmpty()) << S(file);
                EXPECT_TRUE(got->second.contains(holds)) << S(file) << " holds\n" << got->second.left(400).toStdString();
            }
        }
    });
    EXPECT_TRUE(s.answers.allAnswered());
    // One work's text is never in the other's file.
    EXPECT_FALSE(testenv::readFile(testenv::path(QStringLiteral("Batch/0/Second.html"))).contains("Night falls"));
    EXPECT_FALSE(testenv::readFile(testenv::path(QStringLiteral("Batch/1/Second/Chapter 01.html"))).contains("Bold"));
}

// Two listed works of one name, from two folders: the later one's files are numbered, not written
// over the earlier one's.
TEST(BatchExport, WorksOfOneNameKeepTheirFilesApart)
{
    Batch s;
    const QString other = testenv::path(QStringLiteral("Other/Novel.quil"));
    QDir().mkpath(QFileInfo(other).absolutePath());
    ASSERT_TRUE(QFile::copy(Q(s.first), other));
    const std::map<QString, QStringList> expected{
        {QStringLiteral("HTML - Single File"), {QStringLiteral("Novel (2).html"), QStringLiteral("Novel.html")}},
        {QStringLiteral("TEXT - Multiple Files"),
         {QStringLiteral("Novel (2)/Chapter 01.txt"), QStringLiteral("Novel (2)/Dawn.txt"), QStringLiteral("Novel (2)/Dusk.txt"),
          QStringLiteral("Novel/Chapter 01.txt"), QStringLiteral("Novel/Dawn.txt"), QStringLiteral("Novel/Dusk.txt")}},
    };
    s.run([&](TfrmDLGCustomExport& d) {
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(other);
        for (const auto& [type, files] : expected) {
            const QString out = testenv::path(QStringLiteral("Batch/") + type);
            QDir().mkpath(out);
            d.cboType->setCurrentIndex(d.cboType->findText(type));
            d.deOutput->setText(out);
            s.answers.then(6);
            d.btnGoClick();
            QStringList written;
            for (const auto& [file, bytes] : filesUnder(out))
                written << file;
            EXPECT_EQ(written, files) << S(type);
        }
    });
    EXPECT_TRUE(s.answers.allAnswered());
}

// A run of one work writes the pages of the types with a file per chapter into the output folder
// itself: a writer's site folder gets its pages where the old ones are.
TEST(BatchExport, ARunOfOneWorkWritesItsPagesIntoTheOutputFolder)
{
    Batch s;
    const std::map<QString, QStringList> expected{
        {QStringLiteral("HTML - Multiple Files"),
         {QStringLiteral("Chapter 01.html"), QStringLiteral("Dawn.html"), QStringLiteral("Dusk.html"), QStringLiteral("index.html")}},
        {QStringLiteral("TEXT - Multiple Files"),
         {QStringLiteral("Chapter 01.txt"), QStringLiteral("Dawn.txt"), QStringLiteral("Dusk.txt"), QStringLiteral("index.html")}},
    };
    s.run([&](TfrmDLGCustomExport& d) {
        d.lbProjects->addItem(Q(s.first));
        for (const auto& [type, files] : expected) {
            const QString out = testenv::path(QStringLiteral("Site/") + type);
            // The site's own page stays beside the pages written.
            testenv::writeFile(QStringLiteral("Site/") + type + QStringLiteral("/index.html"), "<p>Home</p>");
            testenv::writeFile(QStringLiteral("Site/") + type + QStringLiteral("/Dusk") +
                                   (type.startsWith(QLatin1String("HTML")) ? QStringLiteral(".html") : QStringLiteral(".txt")),
                               "an older page");
            d.cboType->setCurrentIndex(d.cboType->findText(type));
            d.deOutput->setText(out);
            s.answers.then(6);
            d.btnGoClick();
            const std::map<QString, QByteArray> written = filesUnder(out);
            QStringList names;
            for (const auto& [file, bytes] : written)
                names << file;
            EXPECT_EQ(names, files) << S(type);
            for (const auto& [file, bytes] : written) {
                if (file.startsWith(QLatin1String("Dusk"))) {
                    EXPECT_TRUE(bytes.contains("Night falls")) << S(type) << ": the old page is replaced";
                }
            }
        }
    });
    EXPECT_TRUE(s.answers.allAnswered());
}

namespace {

// The text of the box that ends a run with works left without their file.
QString failureBox(int failed, int tried, const std::vector<std::pair<std::string, QString>>& works)
{
    QString text = QStringLiteral("No file was written for %1 of %2 %3").arg(failed).arg(tried).arg(
        tried == 1 ? QStringLiteral("project:") : QStringLiteral("projects:"));
    for (const auto& [work, why] : works)
        text += QStringLiteral("\n\n") + Q(work) + QLatin1Char('\n') + why;
    return text;
}

} // namespace

// The converter's PDF step refuses to run as root without its sandbox flag: the run ends by naming
// the work and type with the converter's own reason, as the quick PDF export says it, and no book.
TEST(BatchExport, AFailedConversionIsNamedAtTheEndWithTheConvertersReason)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (::geteuid() != 0)
        GTEST_SKIP() << "the converter's PDF step fails this way only for root";
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    Batch s;
    const QString out = testenv::path(QStringLiteral("Books"));
    qsizetype asked = 0;
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(d.cboType->findText(QStringLiteral("PDF - Single File")));
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        s.answers.then(6).then(1);
        asked = s.answers.texts().size();
        d.btnGoClick();
    });
    if (!sandbox.isNull())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    EXPECT_TRUE(s.answers.allAnswered());
    const QStringList told = s.answers.texts().mid(asked + 1);
    ASSERT_EQ(told.size(), 1) << S(told.join(QLatin1Char('|')));
    const QString head = failureBox(1, 1, {{s.first, QStringLiteral("PDF - Single File: Failed to export to PDF!\n")}});
    EXPECT_TRUE(told.front().startsWith(head)) << S(told.front());
    EXPECT_TRUE(told.front().contains(QStringLiteral("Running as root without --no-sandbox is not supported")))
        << S(told.front());
    EXPECT_TRUE(filesUnder(out).empty());
}

// A converter that fails in words of its own (no form the program knows) is said in them: the run
// ends by naming each work with the converter's exit status and its last line, as the quick PDF
// export says it, and no book is left.
TEST(BatchExport, AConverterFailingInItsOwnWordsIsNamedWithItsExitStatusAndLastLine)
{
    Batch s;
    const QString converter = testenv::writeFile(QStringLiteral("own/ebook-convert"),
                                                 "#!/bin/sh\n"
                                                 "echo 'Reading the book...'\n"
                                                 "echo 'The cover picture cannot be opened' >&2\n"
                                                 "exit 1\n");
    QFile::setPermissions(converter, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    s.w.prefs().Settings.Calibre = S(converter);
    const QString out = testenv::path(QStringLiteral("Books"));
    const QString why = QStringLiteral("PDF - Single File: Failed to export to PDF!\n"
                                       "ebook-convert ended with exit status 1: The cover picture cannot be opened");
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(d.cboType->findText(QStringLiteral("PDF - Single File")));
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(Q(s.second));
        s.answers.then(6).then(1);
        const qsizetype asked = s.answers.texts().size();
        d.btnGoClick();
        EXPECT_EQ(s.answers.texts().mid(asked + 1), QStringList{failureBox(2, 2, {{s.first, why}, {s.second, why}})});
    });
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_TRUE(filesUnder(out).empty());
}


// with the folder and the system's reason, and nothing is written anywhere.
TEST(BatchExport, AFolderThatCannotBeMadeIsNamedForEveryWork)
{
    Batch s;
    // Never run: the folder is refused first.
    s.w.prefs().Settings.Calibre = S(testenv::writeFile(QStringLiteral("tools/ebook-convert"), "#!/bin/sh\nexit 1\n"));
    const QString blocker = testenv::writeFile(QStringLiteral("Blocked"), "a file, not a folder");
    const QString out = blocker + QStringLiteral("/Out");
    s.run([&](TfrmDLGCustomExport& d) {
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(Q(s.second));
        d.feCTFFile->setText(testenv::fixture(QStringLiteral("markup/export.qlctf")));
        for (int type = 0; type < d.cboType->count(); ++type) {
            const QString name = d.cboType->itemText(type);
            SCOPED_TRACE(S(name));
            d.cboType->setCurrentIndex(type);
            d.deOutput->setText(out);
            s.answers.then(6).then(1);
            const qsizetype asked = s.answers.texts().size();
            d.btnGoClick();
            // The types with a file per chapter make each work's folder inside.
            const bool pages = name.contains(QLatin1String("Multiple"));
            const auto folder = [&](const char* work) {
                return name + QStringLiteral(": Cannot make the folder \"") + out + QLatin1Char('/') +
                       (pages ? QLatin1String(work) + QLatin1Char('/') : QString()) + QStringLiteral("\".\nNot a directory");
            };
            EXPECT_EQ(s.answers.texts().mid(asked + 1),
                      QStringList{failureBox(2, 2, {{s.first, folder("Novel")}, {s.second, folder("Second")}})});
        }
    });
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(testenv::readFile(blocker), QByteArray("a file, not a folder"));
}

// A file the export itself cannot write (a folder stands in its place) is named with the reason
// the export gave, after the warning the export gives as it fails; a run whose tags leave no
// chapter for the pages says so.
TEST(BatchExport, AFileTheExportCannotWriteIsNamedWithTheExportsReason)
{
    Batch s;
    const struct {
        const char* type;
        const char* blocked; // made a folder, in the way of the file the export writes
        const char* tags;
        int toldOnTheWay;    // boxes of the export itself before the run's end
        const char* why;
    } cases[] = {
        {"HTML - Single File", "Novel.html", "", 1, "Cannot create file \"%1/Novel.html\".\n"},
        {"HTML - Multiple Files", "Chapter 01.html", "", 1, "Cannot create file \"%1/Chapter 01.html\".\n"},
        {"TEXT - Single File", "Novel.txt", "", 1, "Cannot create file \"%1/Novel.txt\".\n"},
        {"TEXT - Multiple Files", "Chapter 01.txt", "", 1, "Cannot create file \"%1/Chapter 01.txt\".\n"},
        {"CTD - Single File", "Novel.ctd", "", 2, "Cannot create file \"%1/Novel.ctd\".\n"},
        {"Custom (CTF) - Single File", "Novel.xml", "", 0, "Unable to write - %1/Novel.xml\n"},
        {"HTML - Multiple Files", nullptr, "NO SUCH TAG", 0, "No chapter is marked for this export or matches its tags."},
    };
    int run = 0;
    s.run([&](TfrmDLGCustomExport& d) {
        d.lbProjects->addItem(Q(s.first));
        d.feCTFFile->setText(testenv::fixture(QStringLiteral("markup/export.qlctf")));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            const QString out = testenv::path(QStringLiteral("Out%1").arg(++run));
            QDir().mkpath(out);
            if (c.blocked)
                QDir().mkpath(out + QLatin1Char('/') + QLatin1String(c.blocked));
            d.cboType->setCurrentIndex(d.cboType->findText(QLatin1String(c.type)));
            d.deOutput->setText(out);
            d.txtTags->setText(QLatin1String(c.tags));
            s.answers.then(6);
            for (int i = 0; i < c.toldOnTheWay + 1; ++i)
                s.answers.then(1);
            const qsizetype asked = s.answers.texts().size();
            d.btnGoClick();
            const QStringList told = s.answers.texts().mid(asked + 1);
            ASSERT_EQ(told.size(), c.toldOnTheWay + 1) << S(told.join(QLatin1Char('|')));
            const QString why = QString::fromUtf8(c.why).arg(out);
            EXPECT_TRUE(told.back().startsWith(failureBox(1, 1, {{s.first, QLatin1String(c.type) + QStringLiteral(": ") + why}})))
                << S(told.back());
            if (c.toldOnTheWay > 0) {
                EXPECT_TRUE(told.back().endsWith(told.front().section(QLatin1Char('\n'), -1))) << "the same reason";
            }
            EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
        }
    });
    EXPECT_TRUE(s.answers.allAnswered());
}

// A listed work that is gone or does not open (cut short) is named, and the empty work left in its
// place is not exported under its name, nor a work made of a name no file has; the works after it
// are exported.
TEST(BatchExport, AWorkThatDoesNotOpenIsNamedAndNothingIsWrittenForIt)
{
    Batch s;
    const QString missing = testenv::path(QStringLiteral("Works/Gone.quil"));
    const QByteArray whole = testenv::readFile(Q(s.first));
    const QString cut = testenv::writeFile(QStringLiteral("Works/Cut.quil"), whole.left(whole.size() / 2));
    const QString out = testenv::path(QStringLiteral("Batch"));
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(d.cboType->findText(QStringLiteral("CTD - Single File")));
        d.deOutput->setText(out);
        d.lbProjects->addItem(missing);
        d.lbProjects->addItem(cut);
        d.lbProjects->addItem(Q(s.second));
        s.answers.then(6).then(1).then(1);
        d.btnGoClick();
    });
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_TRUE(s.answers.texts().at(s.answers.texts().size() - 2).startsWith(cut)) << "the load said why";
    EXPECT_EQ(s.answers.texts().back(),
              failureBox(2, 3, {{S(missing), QStringLiteral("CTD - Single File: The project file was not found.")},
                                {S(cut), QStringLiteral("CTD - Single File: The project could not be opened.")}}));
    QStringList written;
    for (const auto& [file, bytes] : filesUnder(out))
        written << file;
    EXPECT_EQ(written, QStringList{QStringLiteral("Second.ctd")});
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(BatchExport, EbookTypesWithoutTheConverterAreRefusedBeforeAnyWorkIsLoaded)
{
    Batch s;
    const std::string converter = S(testenv::path(QStringLiteral("nowhere/ebook-convert")));
    s.w.prefs().Settings.Calibre = converter;
    const QString out = testenv::path(QStringLiteral("Batch"));
    QDir().mkpath(out);
    qsizetype asked = 0;
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(5);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        asked = s.answers.texts().size();
        s.answers.then(1);
        d.btnGoClick();
        EXPECT_TRUE(s.w.work().ProjectFileName.empty()) << "no work was loaded";
    });
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(s.answers.texts().mid(asked), QStringList{Q("The e-book converter was not found at [" + converter + "]")});
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

// The batch exporter empties the main window: its title bar and the caption of the chapter list
// name what the window shows, not the work it held, while the exporter is open and after it.
TEST(BatchExport, TheTitleAndCaptionNameWhatTheWindowShows)
{
    Batch s;
    s.w.tmrUpdateTitleTimer();
    ASSERT_TRUE(s.w.windowTitle().contains(QStringLiteral("Second.quil"))) << S(s.w.windowTitle());
    ASSERT_TRUE(s.w.ui.stProject->text().contains(QStringLiteral("Second.quil")));
    const auto namesNoWork = [&s](const char* when) {
        EXPECT_EQ(s.w.windowTitle(), QStringLiteral("Quillaro :: Click New/Open for file")) << when;
        EXPECT_EQ(s.w.ui.stProject->text(), QStringLiteral("Project Contents")) << when;
        EXPECT_EQ(s.w.mainStatus().panelText(TMainStatus::PanelFile),
                  QStringLiteral("No current file, please create or open one!"))
            << when;
    };
    s.run([&](TfrmDLGCustomExport&) {
        EXPECT_EQ(s.w.work().ProjectIni, nullptr) << "the window is empty";
        namesNoWork("while the exporter is open");
    });
    namesNoWork("after an exporter that exported nothing");

    // After a run the window is empty again: nothing of the last work loaded stays shown (its
    // chapters, its text, a Save that would write it under no name).
    const QString out = testenv::path(QStringLiteral("Batch"));
    QDir().mkpath(out);
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(4);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        s.answers.then(6);
        d.btnGoClick();
    });
    EXPECT_EQ(s.w.work().ProjectIni, nullptr);
    namesNoWork("after a run");
    EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 0);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "");
    s.w.tmrUpdateControlsTimer();
    EXPECT_FALSE(s.w.action(QStringLiteral("actFileSave"))->isEnabled());
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(BatchExport, FolderChooserAndTagEditorFillTheirFields)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Chosen"));
    s.run([&](TfrmDLGCustomExport& d) {
        d.deOutput->setText(QStringLiteral("/start/here"));
        s.answers.then(0, QString()).then(1, out);
        d.deOutputButton->click();
        EXPECT_EQ(d.deOutput->text(), QStringLiteral("/start/here")) << "cancelled";
        d.deOutputButton->click();
        EXPECT_EQ(d.deOutput->text(), out);

        d.txtTags->setText(QStringLiteral("NIGHT"));
        QStringList shown;
        s.answers.then(tagEditor(shown, {QStringLiteral("NIGHT"), QStringLiteral("Dawn")}, 1));
        d.btnTagEditor->click();
        EXPECT_EQ(shown, QStringList{QStringLiteral("NIGHT")});
        EXPECT_EQ(d.txtTags->text(), QStringLiteral("NIGHT,DAWN"));
    });
    const auto& asked = s.answers.asked();
    const auto folder = std::find_if(asked.begin(), asked.end(), [](const ScriptedAnswerer::Asked& a) {
        return a.kind == platform::ModalKind::SelectFolder;
    });
    ASSERT_NE(folder, asked.end());
    EXPECT_EQ(folder->caption, QStringLiteral("Select Destination Directory"));
    EXPECT_EQ(folder->value, QStringLiteral("/start/here")) << "it opens on the folder in the field";
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(BatchExport, CustomTypeWithMissingTagFileIsRefusedBeforeAnyWorkIsLoaded)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Batch"));
    const QString missing = testenv::path(QStringLiteral("none.qlctf"));
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(9);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        s.answers.then(1); // the required-fields warning
        d.btnGoClick();
        d.feCTFFile->setText(missing);
        s.answers.then(1); // the missing tag file
        d.btnGoClick();
        EXPECT_TRUE(s.w.work().ProjectFileName.empty()) << "no work was loaded";
    });
    EXPECT_TRUE(s.answers.allAnswered());
    const QStringList asked = s.answers.texts();
    EXPECT_TRUE(asked.join(QLatin1Char('|')).contains(QStringLiteral("Some required fields are missing")));
    EXPECT_EQ(asked.back(), QStringLiteral("The custom tag file cannot be found:\n") + missing) << "named, and asked no further";
    EXPECT_FALSE(asked.join(QLatin1Char('|')).contains(QStringLiteral("Okay to go")));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST(BatchExport, SavedExportsSwitchStoreDeleteAndRemember)
{
    Batch s;
    s.run([&](TfrmDLGCustomExport& d) {
        s.answers.then(typed("Weekly"));
        d.ToolButton1Click();
        d.deOutput->setText(QStringLiteral("/out/weekly"));
        d.lbProjects->addItem(QStringLiteral("/a.quil"));
        s.answers.then(typed("Weekly"));
        d.ToolButton1Click(); // already listed: refused
        EXPECT_EQ(d.cboExports->count(), 1);
        s.answers.then(typed("Archive"));
        d.ToolButton1Click(); // switches without storing the first
        EXPECT_EQ(d.deOutput->text(), QString());
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Weekly")));
        d.cboExportsClick();
        EXPECT_EQ(d.deOutput->text(), QString()) << "changes before a switch away were dropped";
        d.deOutput->setText(QStringLiteral("/out/weekly"));
        d.ToolButton5Click();
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Archive")));
        d.ToolButton8Click();
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Weekly")));
    });
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    TStrings names;
    settings.ReadNumberedList("CustomExports", names);
    EXPECT_EQ(names, TStrings{"Weekly"});
    EXPECT_EQ(settings.ReadString("Export_Weekly", "OutputDir", ""), "/out/weekly");
    EXPECT_EQ(settings.ReadString("Export_Archive", "OutputDir", "<gone>"), "<gone>");

    s.run([](TfrmDLGCustomExport& d) {
        EXPECT_EQ(d.cboExports->currentText(), QStringLiteral("Weekly"));
        EXPECT_EQ(d.deOutput->text(), QStringLiteral("/out/weekly"));
    });
}

} // namespace
