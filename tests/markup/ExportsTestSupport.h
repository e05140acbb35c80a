#pragma once
// A loaded work with chosen chapter texts, and a stand-in for the e-book converter program.
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterCommandsSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>

#include <string>
#include <vector>

struct TestChapter {
    std::string title;
    std::vector<std::string> lines;
    std::string keys; // extra "Key=Value\r\n" lines of the chapter's section
};

// "Works/Novel.quil" holding the given chapters, loaded, its first chapter shown.
struct ExportStudio : Studio {
    explicit ExportStudio(const std::vector<TestChapter>& chapters, const std::string& properties = {},
                          const std::string& extra = {})
    {
        w.prefs().Settings.DoBackupOnNewChapter = false;
        std::string text = "[Properties]\r\nTitle=Novel\r\nAuthor=Ann Writer\r\n" + properties + "[ChapterList]\r\nCount=" +
                           std::to_string(chapters.size()) + "\r\n";
        for (std::size_t k = 1; k <= chapters.size(); ++k)
            text += std::to_string(k) + "=" + chapterId(static_cast<int>(k)) + "\r\n";
        for (std::size_t k = 1; k <= chapters.size(); ++k) {
            const TestChapter& c = chapters[k - 1];
            const std::string id = chapterId(static_cast<int>(k));
            text += "[" + id + "]\r\nTitle=" + c.title + "\r\n" + c.keys + "[" + id + "_Content]\r\nCount=" +
                    std::to_string(c.lines.size()) + "\r\n";
            for (std::size_t i = 0; i < c.lines.size(); ++i)
                text += std::to_string(i + 1) + "=" + c.lines[i] + "\r\n";
        }
        const QString file = testenv::writeFile(QStringLiteral("Works/Novel.quil"), QByteArray::fromStdString(text + extra));
        EXPECT_TRUE(projects().LoadProject(S(file)));
        if (w.tmrSelector->isActive())
            projects().tmrSelectorTimer();
        if (!chapters.empty()) {
            selectRow(w.ui.lvProject, 0);
            projects().lvProjectClick();
        }
    }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
    int exportCount(int k) { return reread().ReadInteger(chapterId(k), "ExportCount", 0); }
};

// A stand-in converter: records each run's arguments (NUL-separated, one file per run: run1.args,
// run2.args, ...), keeps a copy of the page it was given (runN.page), prints a line and writes the
// output file named by its second argument unless `writesOutput` is false.
inline QString writeFakeConverter(bool writesOutput = true)
{
    const QString dir = testenv::path(QStringLiteral("converter"));
    const std::string script = std::string("#!/usr/bin/python3\n"
                                           "import os, shutil, sys\n"
                                           "d = ") + "'" + S(dir) + "'\n" +
                               "n = len([f for f in os.listdir(d) if f.endswith('.args')]) + 1\n"
                               "open(os.path.join(d, 'run%d.args' % n), 'wb').write(b'\\0'.join(a.encode() for a in sys.argv[1:]))\n"
                               "if os.path.exists(sys.argv[1]): shutil.copy(sys.argv[1], os.path.join(d, 'run%d.page' % n))\n"
                               "snap = os.environ.get('CONVERTER_SNAPSHOT')\n"
                               "if snap and os.path.exists(snap): shutil.copy(snap, os.path.join(d, 'run%d.snap' % n))\n"
                               "print('conversion done')\n" +
                               (writesOutput ? "open(sys.argv[2], 'w').write('book')\n" : "");
    const QString file = testenv::writeFile(QStringLiteral("converter/ebook-convert"), QByteArray::fromStdString(script));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return file;
}

// A stand-in converter that fails as a real one can: it writes part of a book to its output name,
// says why it gives up, and ends with an error.
inline QString writeFailingConverter()
{
    const QString file = testenv::writeFile(QStringLiteral("failing/ebook-convert"),
                                            "#!/usr/bin/python3\n"
                                            "import sys\n"
                                            "open(sys.argv[2], 'w').write('half a bo')\n"
                                            "print('Conversion error: out of memory', flush=True)\n"
                                            "sys.exit(1)\n");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return file;
}

// The converter's output argument names a working file beside the book it makes, with its
// extension: the book itself is replaced only once the run succeeded.
// Answers the warning box that says a failure and keeps the text it shows whole in `shown`.
inline ScriptedAnswerer::Step warningBoxShowing(QString& shown)
{
    return [&shown](platform::ModalRequest& req) {
        auto* box = qobject_cast<TfrmDLGWarning*>(req.dialog);
        EXPECT_NE(box, nullptr) << "a warning box, not " << req.text.toStdString();
        if (box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillaro"));
            shown = box->memMSG->toPlainText();
        }
        return platform::ModalAnswer{0, QString()};
    };
}

inline bool besideTarget(const std::string& output, const std::string& target)
{
    const QFileInfo o(QString::fromStdString(output)), t(QString::fromStdString(target));
    return output != target && o.absolutePath() == t.absolutePath() && o.suffix() == t.suffix();
}

// The files of a folder, hidden ones too.
inline QStringList folderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The arguments of the converter's n-th run (1-based); empty when it did not run that often.
inline std::vector<std::string> converterRun(int n)
{
    QFile f(testenv::path(QStringLiteral("converter/run%1.args").arg(n)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> args;
    for (const QByteArray& a : f.readAll().split('\0'))
        args.push_back(a.toStdString());
    return args;
}

inline std::string converterFile(int n, const char* ext)
{
    QFile f(testenv::path(QStringLiteral("converter/run%1.%2").arg(n).arg(QLatin1String(ext))));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

// The authors an e-book's package document (its OPF) names, in order, as written there.
inline QStringList PackageCreators(const QString& opf)
{
    QStringList found;
    static const QRegularExpression creator(QStringLiteral("<dc:creator[^>]*>([^<]*)</dc:creator>"));
    for (auto it = creator.globalMatch(opf); it.hasNext();)
        found << it.next().captured(1);
    return found;
}
