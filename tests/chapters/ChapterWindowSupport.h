#pragma once
// A main window with a small work of chapters loaded, for the tests of the chapter switch, the
// chapter list and the chapter panel.
#include "../projects/ProjectsTestSupport.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"

#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

struct TTestChapter {
    std::string guid;
    std::vector<std::string> lines;
    std::string keys; // further "Key=Value\r\n" lines of the chapter's section
};

inline std::string testGuid(int n)
{
    return "{C0000000-0000-0000-0000-00000000000" + std::to_string(n) + "}";
}

// The work's document text: the chapter list and each chapter's section and text.
inline std::string workText(const std::vector<TTestChapter>& chapters, const std::string& extra = std::string())
{
    std::string s = "[Properties]\r\nTitle=Test Work\r\n[ChapterList]\r\nCount=" + std::to_string(chapters.size()) + "\r\n";
    for (std::size_t i = 0; i < chapters.size(); ++i)
        s += std::to_string(i + 1) + "=" + chapters[i].guid + "\r\n";
    for (const TTestChapter& c : chapters) {
        s += "[" + c.guid + "]\r\n" + c.keys;
        s += "[" + c.guid + "_Content]\r\nCount=" + std::to_string(c.lines.size()) + "\r\n";
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            s += std::to_string(i + 1) + "=" + c.lines[i] + "\r\n";
    }
    return s + extra;
}

// `words` words of filler text.
inline std::string words(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += i ? " word" : "word";
    return s;
}

struct ChapterWindow : Studio {
    std::string file;

    bool open(const std::vector<TTestChapter>& chapters, const std::string& extra = std::string())
    {
        file = S(testenv::writeFile(QStringLiteral("Works/Work.quil"), QByteArray::fromStdString(workText(chapters, extra))));
        if (!projects().LoadProject(file))
            return false;
        w.tmrSelector->stop();
        return true;
    }
    QTreeWidget& list() { return *w.ui.lvProject; }
    QTreeWidgetItem* row(int i) { return list().topLevelItem(i); }
    // A click on row `i`.
    void show(int i)
    {
        list().setCurrentItem(row(i));
        w.chapters().lvProjectClick();
    }
    TChapterPanel& panel() { return w.chapters().panel(); }
    std::string ondisk(const std::string& section, const std::string& key)
    {
        return TBigIniFile(file).ReadString(section, key, "<none>");
    }
};
