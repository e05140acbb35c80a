#include "markup/MarkupFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportTemplate.h"
#include "markup/ProjectVariables.h"
#include "markup/QuoteConversion.h"
#include "work/ChapterStore.h"
#include "platform/Identity.h"
#include "platform/Pump.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"

#include <QTreeWidget>

void MarkupFront::initVariables()
{
    // The word count expands the variables when the setting asks for it.
    main_.reports().CountSettings.ReplaceProjectVariables = [this](const std::string& text) {
        return ReplaceProjectVariables(text);
    };
}

std::string MarkupFront::ReplaceProjectVariables(const std::string& text)
{
    TProjectVariablesContext c;
    c.Properties = main_.work().ProjectProperties.get();
    c.Project = main_.work().ProjectIni.get();
    c.ProjectFileName = main_.work().ProjectFileName;
    c.SettingsFileName = main_.prefs().Paths.SettingsFileName;
    c.ProjectWordCount = [this] { return main_.projects().ProjectWordCount(); };
    c.UserName = platform::userName();
    c.MachineName = platform::machineName();
    return ::ReplaceProjectVariables(text, c);
}

std::string MarkupFront::ExpandExportTemplate(const std::string& text, const std::string& targetFileName,
                                              const std::function<void(const std::string&)>& includeRefused)
{
    TExportTemplateContext c;
    c.Properties = main_.work().ProjectIni ? main_.work().ProjectProperties.get() : nullptr;
    c.ProjectFileName = main_.work().ProjectFileName;
    c.Characters = [this] {
        std::vector<TCastMember> cast;
        const QTreeWidget* list = main_.ui.lvCharacters;
        if (!list || !main_.work().ProjectIni) return cast;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const std::string guid = S(list->topLevelItem(i)->text(0));
            const TBigIniFile& doc = *main_.work().ProjectIni;
            cast.push_back({doc.ReadString(guid, "FirstName", ""), doc.ReadString(guid, "LastName", ""),
                            doc.ReadString(guid, "Visualization", ""), doc.ReadString(guid, "Tags", "")});
        }
        return cast;
    };
    c.ProcessMessages = platform::pumpSometimes;
    c.Warn = [this](const std::string& message) {
        // Told once for the open work, not once for every chapter of every export.
        if (toldTemplateWarningsFor_ != main_.work().ProjectFileName) {
            toldTemplateWarningsFor_ = main_.work().ProjectFileName;
            toldTemplateWarnings_.clear();
        }
        if (toldTemplateWarnings_.insert(message).second)
            NotifyWarning(message);
    };
    c.IncludeRefused = includeRefused;
    return ::ExpandExportTemplate(text, targetFileName, c);
}

std::string MarkupFront::ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID)
{
    return ReplaceChapterVariables(text, chapterGUID, TFootnoteListForm::Plain);
}

std::string MarkupFront::ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID,
                                                 TFootnoteListForm plainListForm)
{
    TChapterVariablesContext c;
    c.PlainListForm = plainListForm;
    c.Project = main_.work().ProjectIni.get();
    c.Properties = main_.work().ProjectProperties.get();
    c.ChapterWordCount = [this](const std::string& guid) {
        return main_.reports().CountWords(main_.work().Chapters->GetChapterText(guid));
    };
    c.ProcessMessages = platform::pumpSometimes;
    return ::ReplaceChapterVariables(text, chapterGUID, c);
}

std::string MarkupFront::AppendFootnoteList(const std::string& text, const std::string& written,
                                            const std::string& chapterGUID, bool variablesExpanded,
                                            TFootnoteListForm form) const
{
    const TProjectProperties* p = main_.work().ProjectProperties.get();
    if (!main_.work().ProjectIni || !HasFootnoteMarks(text))
        return text;
    if (variablesExpanded && p && p->ZizaTags && NamesFootnoteList(written))
        return text;
    const std::string list = ChapterFootnoteList(*main_.work().ProjectIni, chapterGUID, form, p ? p->HTMLBreak : std::string());
    return list.empty() ? text : text + "\r\n" + list;
}

TQuoteSwitches MarkupFront::ExportQuoteSwitches() const
{
    TQuoteSwitches s;
    if (const TProjectProperties* p = main_.work().ProjectProperties.get()) {
        s.ConvertToSingle = p->ConvertToSingle;
        s.FancyQuotes = p->ExportFancyCap;
    }
    s.PlainQuotes = PlainQuotesMode;
    return s;
}
