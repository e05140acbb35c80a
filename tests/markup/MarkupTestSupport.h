#pragma once
// Export options and converter contexts for the converter tests.
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "markup/TagConverters.h"
#include "work/ProjectProperties.h"
#include "projects/PropertyDefaults.h"
#include "projects/ProjectRows.h"
#include "platform/Str.h"
#include "work/ChapterRows.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <string>

// A work's export options as a new work gets them from the built-in settings.
inline TProjectProperties BuiltInExportOptions()
{
    TBigIniFile empty{std::string()};
    TProjectProperties props;
    LoadProjectProperties(&empty, "work.quil", PropertyDefaultsFrom(DefaultSettings(TSettingsContext{}), "", ""),
                          props, [](const std::string&) {});
    return props;
}

// The work file `file` taken into `work` as the program opens it, without a window: its name and
// folder, its document and its chapter texts; one chapter row per entry of its chapter list.
inline TChapterRows OpenWorkDocument(TOpenWork& work, const QString& file)
{
    work.ProjectFileName = S(file);
    work.ProjectFolder = S(QFileInfo(file).absolutePath()) + "/";
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
    TChapterRows rows;
    TStrings list;
    work.ProjectIni->ReadNumberedList("ChapterList", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TChapterLoad chapter = ReadChapterLoad(*work.ProjectIni, list[i], static_cast<int>(i));
        work.Chapters->AddChapterSlot(chapter.GUID, chapter.Text);
        TChapterRow row;
        row.Title = chapter.Title;
        row.GUID = chapter.GUID;
        rows.push_back(row);
    }
    return rows;
}

// A converter context that owns its export options.
struct Converter {
    TProjectProperties options = BuiltInExportOptions();
    markup::TConvertContext ctx;
    Converter() { ctx.Export = &options; }
    std::string& text(const char* key) { return *options.exportText(key); }
};

inline markup::TCustomTag CustomTag(std::string open, std::string close, std::string contentPrefix)
{
    markup::TCustomTag t;
    t.Name = open;
    t.Open = std::move(open);
    t.Close = std::move(close);
    const char* modes[] = {"txt", "html", "latex", "bbcode", "md"};
    for (int m = 0; m < 5; ++m) {
        t.OpenContent[m] = "<" + contentPrefix + ":" + modes[m] + ">";
        t.CloseContent[m] = "</" + contentPrefix + ":" + modes[m] + ">";
    }
    return t;
}

inline std::string ReadFixture(const char* name)
{
    QFile f(testenv::fixture(QStringLiteral("markup/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return "<missing fixture " + std::string(name) + ">";
    return f.readAll().toStdString();
}
