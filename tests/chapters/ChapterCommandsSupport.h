#pragma once
// A loaded work of a few chapters and the helpers the chapter-command tests share.
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "projects/ProjectsTestSupport.h"

#include <QTimer>
#include <QTreeWidget>

#include <functional>

inline std::string chapterId(int k)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "{00000000-0000-0000-0000-%012d}", k);
    return buf;
}

// "Works/Novel.quil" with chapters "Chapter 1".."Chapter n", each one line of text.
inline QString writeWork(int n, const std::string& extra = {})
{
    std::string text = "[Properties]\r\nTitle=Novel\r\nAuthor=Ann Writer\r\n[ChapterList]\r\nCount=" +
                       std::to_string(n) + "\r\n";
    for (int k = 1; k <= n; ++k)
        text += std::to_string(k) + "=" + chapterId(k) + "\r\n";
    for (int k = 1; k <= n; ++k)
        text += "[" + chapterId(k) + "]\r\nTitle=Chapter " + std::to_string(k) + "\r\n[" + chapterId(k) +
                "_Content]\r\nCount=1\r\n1=Text " + std::to_string(k) + "\r\n";
    return testenv::writeFile(QStringLiteral("Works/Novel.quil"), QByteArray::fromStdString(text + extra));
}

inline QStringList rowTexts(const QTreeWidget* lv, int column)
{
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(column);
    return out;
}

inline void selectRow(QTreeWidget* lv, int index)
{
    lv->clearSelection();
    lv->setCurrentItem(lv->topLevelItem(index));
    lv->topLevelItem(index)->setSelected(true);
}

// Hands the next dialog of type D to `act`, then answers it with `result`.
template <class D>
ScriptedAnswerer::Step inDialog(std::function<void(D&)> act, int result = 1)
{
    return [act, result](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<D*>(req.dialog);
        EXPECT_NE(dlg, nullptr) << "expected dialog " << D::staticMetaObject.className();
        if (dlg)
            act(*dlg);
        return platform::ModalAnswer{result, QString()};
    };
}

// A studio with the work of `n` chapters loaded and its first chapter shown.
struct LoadedStudio : Studio {
    explicit LoadedStudio(int n, const std::string& extra = {})
    {
        w.prefs().Settings.DoBackupOnNewChapter = false;
        const QString file = writeWork(n, extra);
        EXPECT_TRUE(projects().LoadProject(S(file)));
        // The load's delayed chapter show, settled now.
        if (w.tmrSelector->isActive())
            projects().tmrSelectorTimer();
        if (n > 0) {
            selectRow(w.ui.lvProject, 0);
            projects().lvProjectClick();
        }
    }
    QTreeWidget* list() { return w.ui.lvProject; }
};
