// A long work as an author builds it: New, "Text File(s) - New Chapters" with 300 chapter files,
// Save, then open it again, export it whole as one HTML page, as a CTD document and as one
// Markdown post, and type in a 50,000-word chapter with tag colouring on. Every step runs through
// the program's own commands. The work is made at 250,000 and at 1,000,000 words so that growth
// shows; an argument of words runs only that size.
#include "BenchClock.h"
#include "BenchWindowApp.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "core/Settings.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/WholeWrites.h"
#include "projects/ProjectsFront.h"
#include "window/uMain.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time, not processor time: disk writes and waiting count here, as they would for the
// author at the window.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr int kChapters = 300;

// Prose as authors write it in this program: scene headings, speech and thoughts, bold and
// italic words, comments, author notes, quotes, dashes, ellipses and accented letters.
class Prose {
public:
    explicit Prose(unsigned seed) : rng_(seed) {}

    // Adds paragraphs until exactly `words` vocabulary words are written; the heading, the breaks
    // and the notes come on top of that number. The generator's state carries on from call to
    // call, so a chapter's text depends on the seed and on the chapters made before it.
    std::string chapter(int number, int words)
    {
        std::string t = "[SCENE]Scene " + std::to_string(number) + "[/SCENE]\r\n";
        int written = 0;
        int paragraph = 0;
        while (written < words) {
            // 40 to 89 words, or whatever is left if that is less, so the loop ends exactly on the
            // requested count.
            const int n = std::min(words - written, 40 + static_cast<int>(rng_() % 50));
            t += this->paragraph(n, paragraph++);
            t += "\r\n";
            written += n;
            // The number has already been raised for the paragraph just written, so a break
            // follows the 25th, the 50th and so on, and none comes before the first.
            if (paragraph % 25 == 0)
                t += "[BREAK]\r\n";
        }
        return t;
    }

private:
    std::string paragraph(int words, int index)
    {
        static const char* const vocab[] = {
            "the",      "quiet",   "harbour", "lantern", "she",     "walked",  "towards", "a",    "letter",
            "never",    "opened",  "across",  "winter",  "morning", "whisper", "of",      "and",  "don't",
            "caf\xC3\xA9", "remembered", "it's", "over",  "ridge",   "storm",   "rain",    "door", "said",
            "stone",    "river",   "candle",  "window",  "silence", "road",    "night",   "who",  "was"};
        std::string p;
        for (int w = 0; w < words; ++w) {
            std::string word = vocab[rng_() % std::size(vocab)];
            // One draw from 0 to 99 decides the word's dress: each of the values 0 to 4 picks one
            // form, so about 5 words in 100 are changed and the rest stay plain.
            const unsigned r = rng_() % 100;
            if (r == 0)
                word = "[B]" + word + "[/B]";
            else if (r == 1)
                word = "[I]" + word + "[/I]";
            else if (r == 2)
                word = "\"" + word + "\"";
            else if (r == 3)
                word += "...";
            else if (r == 4)
                word += ",";
            if (!p.empty())
                p += ' ';
            p += word;
        }
        // Speech is tested first and wins where both rules fit: paragraph 13 is speech (13 % 4 =
        // 1) although 13 % 9 = 4 as well, while paragraphs 4 and 22 become thoughts.
        if (index % 4 == 1)
            p = "[SPEECH]\"" + p + ".\"[/SPEECH]";
        else if (index % 9 == 4)
            p = "[THOUGHT]" + p + "[/THOUGHT]";
        else
            p += '.';
        // Chosen by the paragraph's number alone, as is the author note below, and added after any
        // closing tag: comments come at 3, 20, 37 and so on, notes at 7, 38, 69.
        if (index % 17 == 3)
            p += " /* check this later */";
        if (index % 31 == 7)
            p += " [AN]Move to chapter two?[/AN]";
        return p;
    }

    // Shared by all calls on one Prose, so the order of the calls is part of what makes the text
    // repeatable.
    std::mt19937 rng_;
};

// Answers the windows the commands open, as an author would.
struct Answers {
    QString saveFile;
    QStringList openFiles;
    int asked = 0;

    // Called through the modal handler each time a command would open a window. The file names are
    // read at the moment of the call, so a caller steers the next command by changing saveFile or
    // openFiles before triggering it.
    platform::ModalAnswer operator()(platform::ModalRequest& r)
    {
        ++asked;
        switch (r.kind) {
        case platform::ModalKind::SaveFile:
            return {1, saveFile};
        case platform::ModalKind::OpenFiles:
            // Several chosen files go back as one text, one path to a line.
            return {1, openFiles.join(QLatin1Char('\n'))};
        case platform::ModalKind::Message:
            // Yes to "Okay to clear to new document?"; No to the compile tool's document.
            return {r.text.contains(QLatin1String("Morphel")) ? 7 : 6, {}};
        // Any other kind of window gets an empty answer, with no button and no text.
        default:
            return {};
        }
    }
};

// Prints a time judged against a target, which it must stay below; note prints one that has no
// target.
void report(const char* what, double ms, double target)
{
    std::printf("  %-52s %9.1f ms  (target < %.0f) %s\n", what, ms, target, ms < target ? "ok" : "MISSED");
}

void note(const char* what, double ms) { std::printf("  %-52s %9.1f ms\n", what, ms); }

// Writes the 300 chapter files that the import reads and returns their paths in chapter order. One
// Prose makes them all, so the texts differ from chapter to chapter but repeat from run to run.
QStringList writeChapterFiles(const QString& folder, int words, unsigned seed)
{
    QDir().mkpath(folder);
    Prose prose(seed);
    QStringList files;
    for (int c = 1; c <= kChapters; ++c) {
        char name[32];
        // Three digits with leading zeros keep the names in chapter order when sorted as text:
        // "Chapter 002" comes before "Chapter 010".
        std::snprintf(name, sizeof name, "/Chapter %03d.txt", c);
        const QString path = folder + QLatin1String(name);
        // The stream is a temporary, closed at the end of this statement, so each file is complete
        // before the next begins. The division rounds down: 250,000 words give 833 to a chapter.
        std::ofstream(path.toStdString(), std::ios::binary) << prose.chapter(c, words / kChapters);
        files << path;
    }
    return files;
}

// Switches the three safety copies together. Two are plain settings; the automatic backup goes
// through its menu action, so whatever is connected to that action's change runs too.
void setCopies(TfrmMain& w, bool on)
{
    w.prefs().Settings.EnableQuilBak = on;
    w.prefs().Settings.EnableBlackBox = on;
    w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(on);
}

// Makes the row both the current one and the only selected one. The row must exist, since its item
// is used without a test for null.
void selectRow(TfrmMain& w, int row)
{
    QTreeWidget* lv = w.ui.lvProject;
    lv->clearSelection();
    lv->setCurrentItem(lv->topLevelItem(row));
    lv->topLevelItem(row)->setSelected(true);
}

// New, import, save, reopen and export a work of `words` words.
void benchWork(const QString& root, int words)
{
    std::printf("work of %d words in %d chapters:\n", words, kChapters);
    // A folder for each size, so the two runs in main do not meet each other's work files, exports
    // or backups.
    const QString folder = root + QStringLiteral("/w%1").arg(words);
    Answers answers;
    answers.openFiles = writeChapterFiles(folder + QStringLiteral("/texts"), words, 17);
    answers.saveFile = folder + QStringLiteral("/Long Work.quil");
    // The handler holds a reference to answers, so later changes to saveFile reach it. It must be
    // removed before this function returns and answers goes away.
    platform::setModalHandler([&answers](platform::ModalRequest& r) { return answers(r); });

    TfrmMain w;
    // Set before any command runs, so that backups land in the bench's own folder.
    w.prefs().Settings.BackupDir = (folder + QStringLiteral("/Backup/")).toStdString();
    w.action(QStringLiteral("actFileNew"))->trigger();

    auto t0 = Clock::now();
    w.action(QStringLiteral("actImportTXT"))->trigger();
    const double importMs = msSince(t0);
    // file_size throws if the file is not there, so this line also relies on the work having been
    // written to answers.saveFile by now.
    std::printf("  imported %d chapters, %.1f MB work file\n", w.ui.lvProject->topLevelItemCount(),
                std::filesystem::file_size(answers.saveFile.toStdString()) / 1e6);

    // The defaults: black box, compressed copy and running zip.
    setCopies(w, true);
    // Nothing has been edited since the import, so the work is marked as modified by hand; the
    // same is done before each of the timed saves that follow.
    w.work().SetModified(true);
    t0 = Clock::now();
    w.action(QStringLiteral("actFileSave"))->trigger();
    const double saveCopiesMs = msSince(t0);
    // A second save with the same copies rotates them once.
    w.work().SetModified(true);
    t0 = Clock::now();
    w.action(QStringLiteral("actFileSave"))->trigger();
    const double saveCopiesAgainMs = msSince(t0);
    // The third save, with the copies off, shows what writing the work alone costs.
    setCopies(w, false);
    w.work().SetModified(true);
    t0 = Clock::now();
    w.action(QStringLiteral("actFileSave"))->trigger();
    const double saveBareMs = msSince(t0);

    // Opening: the chapter list is filled when its last row arrives.
    setCopies(w, true);
    double filledMs = -1;
    // The row count after the import tells the watchers below when the reopened list is complete,
    // so it has to be read before loading replaces the rows.
    const int rows = w.ui.lvProject->topLevelItemCount();
    QAbstractItemModel* model = w.ui.lvProject->model();
    // Declared before the watcher because the lambda refers to it; it gets its value just before
    // each load, so connecting is not timed.
    Clock::time_point openStart;
    // The model sends rowsInserted after the rows are in, so the count already includes the new
    // ones. The test for a negative time keeps only the first moment at which the list reaches its
    // full length.
    const auto watch = QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
        if (filledMs < 0 && w.ui.lvProject->topLevelItemCount() == rows)
            filledMs = msSince(openStart);
    });
    openStart = Clock::now();
    w.projects().LoadProject(answers.saveFile.toStdString());
    const double openMs = msSince(openStart);
    // Without this the first watcher would still be listening during the second load.
    QObject::disconnect(watch);
    // Once more with automatic backups off.
    setCopies(w, false);
    filledMs = -1;
    // Negative means not yet filled; the second watcher replaces it once, and the report of the
    // opening time uses this value.
    double filledBareMs = -1;
    const auto watch2 = QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
        if (filledBareMs < 0 && w.ui.lvProject->topLevelItemCount() == rows)
            filledBareMs = msSince(openStart);
    });
    openStart = Clock::now();
    w.projects().LoadProject(answers.saveFile.toStdString());
    const double openBareMs = msSince(openStart);
    QObject::disconnect(watch2);
    // Called directly, since benchWork runs no event loop of its own in which a timer could fire.
    w.projects().tmrSelectorTimer();

    selectRow(w, 0);
    // How often an export writes the work's file (each write is the whole file).
    const QString workFile = QFileInfo(answers.saveFile).absoluteFilePath();
    int workWrites = 0;
    // Both sides are made absolute, so the comparison does not depend on how the written path was
    // spelled. Writes of other files, the exports among them, are not counted.
    platform::watchWholeWrites([&](const QString& written) {
        if (QFileInfo(written).absoluteFilePath() == workFile)
            ++workWrites;
    });
    answers.saveFile = folder + QStringLiteral("/Long Work.html");
    t0 = Clock::now();
    w.action(QStringLiteral("actExportDocumentHTMLSingle"))->trigger();
    const double exportMs = msSince(t0);
    // Copied out here, because the counter is set back to 0 for the CTD export.
    const int htmlWrites = workWrites;
    std::printf("  HTML page %.1f MB\n", std::filesystem::file_size(answers.saveFile.toStdString()) / 1e6);
    answers.saveFile = folder + QStringLiteral("/Long Work.ctd");
    workWrites = 0;
    t0 = Clock::now();
    w.action(QStringLiteral("actExportDocumentCTD"))->trigger();
    const double ctdMs = msSince(t0);
    const int ctdWrites = workWrites;
    // The watcher refers to workFile and workWrites, locals of this function, so it is taken off
    // as soon as the counting is done.
    platform::watchWholeWrites({});
    std::printf("  the work's file written %d times by the HTML export, %d times by the CTD export\n", htmlWrites,
                ctdWrites);

    // The whole work's text as one Markdown post (processor time): every chapter as imported.
    std::string wholeText;
    // Joins the text files that were imported, rather than text taken from the window, with a line
    // end between chapters so that none runs into the next.
    for (const QString& file : answers.openFiles) {
        std::ifstream in(file.toStdString(), std::ios::binary);
        wholeText.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        wholeText += "\r\n";
    }
    std::size_t postBytes = 0;
    // The size is stored from inside the timed call, which saves a further conversion just to
    // print it.
    const double postSeconds = BestSeconds([&] { return postBytes = w.markup().TagsToMarkdown(wholeText).size(); }, 5.0);
    std::printf("  Markdown post of the whole work %.1f MB\n", postBytes / 1e6);

    report("open, until the chapter list is filled", filledBareMs, 150);
    note("open, whole, automatic backup off", openBareMs);
    note("open, whole, with the running zip", openMs);
    report("whole-work HTML export", exportMs, 1000);
    note("whole-work CTD export", ctdMs);
    note("the whole work as a Markdown post (processor time)", postSeconds * 1000);
    report("import of 300 text files as chapters", importMs, 2000);
    report("save without safety copies", saveBareMs, 50);
    report("save with the default copies (first)", saveCopiesMs, 400);
    report("save with the default copies (rotating)", saveCopiesAgainMs, 400);
    platform::setModalHandler({});
}

// The slowest key of `keys` presses, each typed right after a tag, and the periodic pass.
void benchTyping(const QString& root)
{
    std::printf("typing with tag colouring on, one chapter of 50,000 words:\n");
    const QString folder = root + QStringLiteral("/typing");
    Answers answers;
    QDir().mkpath(folder);
    const QString text = folder + QStringLiteral("/Long Chapter.txt");
    // The whole 50,000 words go into one file, so the import makes one long chapter.
    std::ofstream(text.toStdString(), std::ios::binary) << Prose(5).chapter(1, 50000);
    answers.openFiles = {text};
    answers.saveFile = folder + QStringLiteral("/Typing.quil");
    platform::setModalHandler([&answers](platform::ModalRequest& r) { return answers(r); });

    TfrmMain w;
    w.resize(1280, 800);
    // The window has to be shown: Qt's repaint does nothing on a hidden widget, and the painting
    // would be missing from the times below.
    w.show();
    w.action(QStringLiteral("actFileNew"))->trigger();
    w.action(QStringLiteral("actImportTXT"))->trigger();
    // The import shows the chapter it made last.
    selectRow(w, w.ui.lvProject->topLevelItemCount() - 1);
    // Selecting the row from code is not a mouse click, so the click's handler is called by hand.
    w.chapters().lvProjectClick();
    QApplication::processEvents();
    // Colouring goes on only after the chapter is in the editor and pending events are done, so
    // this first pass over the whole text is finished before any key is timed.
    w.action(QStringLiteral("actSettingsSyntax"))->setChecked(true);
    QApplication::processEvents();

    TChapterEditor* ed = w.ui.rtfEditor;
    const QString plain = ed->toPlainText();
    // Caret positions right after a "[/B]" or "[/SPEECH]" spread over the chapter.
    std::vector<int> spots;
    // Collects at most 40 positions, each 9 characters (the length of "[/SPEECH]") past the start
    // of a closing tag. The search jumps ahead by a forty-fifth of the text after each hit, which
    // spreads the spots over the chapter instead of bunching them at its start.
    for (qsizetype p = plain.indexOf(QLatin1String("[/SPEECH]")); p >= 0 && spots.size() < 40;
         p = plain.indexOf(QLatin1String("[/SPEECH]"), p + plain.size() / 45))
        spots.push_back(static_cast<int>(p) + 9);
    double worst = 0, total = 0;
    for (int spot : spots) {
        QTextCursor c = ed->textCursor();
        c.setPosition(spot);
        ed->setTextCursor(c);
        // Moving the caret can cause work of its own; it is dealt with here, before the clock
        // starts.
        QApplication::processEvents();
        const auto t0 = Clock::now();
        // sendEvent delivers the event before it returns, so one on the stack is enough and the
        // editor's handling falls inside the measured time.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(ed, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(ed, &release);
        // repaint paints at once, where update would only ask for it, so the time runs until the
        // letter is drawn; the events the key left in the queue are then handled as well.
        ed->viewport()->repaint();
        QApplication::processEvents();
        const double ms = msSince(t0);
        worst = std::max(worst, ms);
        total += ms;
    }
    // The periodic pass: once after typing, once more with nothing changed.
    auto t0 = Clock::now();
    // The timer's handler is called directly, so the pass runs at a known moment and can be timed.
    // The second call finds the text as the first left it and shows the cost of an idle pass.
    w.chapters().tmrSyntaxTimer();
    ed->viewport()->repaint();
    QApplication::processEvents();
    const double periodicMs = msSince(t0);
    t0 = Clock::now();
    w.chapters().tmrSyntaxTimer();
    ed->viewport()->repaint();
    QApplication::processEvents();
    const double idleMs = msSince(t0);
    // The mean is printed as 0 if no tag was found, which avoids dividing by zero.
    std::printf("  %zu keys typed right after a tag, mean %.1f ms\n", spots.size(),
                spots.empty() ? 0.0 : total / spots.size());
    report("slowest key after a tag", worst, 16);
    report("periodic re-colour after typing", periodicMs, 16);
    report("periodic re-colour, nothing changed", idleMs, 16);
    // Done while the window and answers still exist: the typed letters are not kept, and the
    // handler must not outlive the answers it refers to.
    w.work().SetModified(false);
    platform::setModalHandler({});
}

} // namespace

int main(int argc, char** argv)
{
    // Built first, because Qt needs its application object before any window is made, and it also
    // supplies the folder that everything is written to.
    TBenchWindowApp app(argc, argv);
    const QDir dir(app.dir());

    if (argc > 1 && std::string(argv[1]) != "typing") {
        // At least one word for each chapter: a smaller number, or text that atoi reads as 0,
        // becomes 300.
        benchWork(dir.path(), std::max(kChapters, std::atoi(argv[1])));
    } else if (argc > 1 && std::string(argv[1]) == "typing") {
        benchTyping(dir.path());
    } else {
        // Without an argument both sizes run, the second four times the first, so a step whose
        // time grows faster than the work shows up as more than four times slower.
        benchWork(dir.path(), 250000);
        benchWork(dir.path(), 1000000);
        benchTyping(dir.path());
    }
    return 0;
}
