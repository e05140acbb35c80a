#include "markup/ExportTemplate.h"

#include "core/TextRoutines.h"
#include "projects/ProjectProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Control characters and blanks off both ends.
std::string trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

std::string removeChar(std::string s, char c)
{
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

bool isOneOf(const std::string& target, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return target == e; });
}

enum class TListForm { None, Html, Text };

const char kTableStart[] = "<table width=90% align=\"center\" cellpadding=0 cellspacing=0 border=1>";
const char kNL[] = "\n\r";

std::string htmlCastTable(const std::vector<TCastMember>& cast)
{
    std::string s = std::string(kTableStart) + "\t<TR>" + kNL;
    for (const char* head : {"First Name", "Last Name", "Visualization"})
        s += std::string("\t\t<TH align=\"left\"><B>") + head + "</B></TH>" + kNL;
    s += std::string("\t</TR>") + kNL;
    for (const TCastMember& c : cast) {
        s += std::string("\t<TR>") + kNL;
        s += "\t\t<TD align=\"left\">" + c.FirstName + "</TD>" + kNL;
        s += "\t\t<TD align=\"left\">" + c.LastName + "</TD>" + kNL;
        s += "\t\t<TD align=\"left\"><a href=\"" + ImageSearchAddress(c.Visualization) + "\">" + c.Visualization +
             "</a></TD>" + kNL;
        s += std::string("\t</TR>") + kNL;
    }
    return s + "</TABLE>" + kNL;
}

std::string textCastList(const std::vector<TCastMember>& cast)
{
    std::string s;
    for (const TCastMember& c : cast)
        s += c.FirstName + kNL + c.LastName + kNL + c.Visualization + kNL;
    return s + kNL;
}

std::string plainCharacterList(const std::vector<TCastMember>& cast, const std::string& lineEnd)
{
    std::string s = "First Name - Last Name - Visualization" + lineEnd;
    for (const TCastMember& c : cast)
        s += c.FirstName + " - " + c.LastName + " - " + c.Visualization + lineEnd;
    return s;
}

// The tag entries of a cast-list directive, trimmed and upper-cased.
std::vector<std::string> castEntries(const std::string& value)
{
    std::vector<std::string> entries;
    if (value.find(',') == std::string::npos) {
        entries.push_back(value);
    } else {
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = value.find(',', from);
            if (comma == std::string::npos) {
                if (from < value.size()) entries.push_back(value.substr(from));
                break;
            }
            entries.push_back(value.substr(from, comma - from));
            from = comma + 1;
        }
    }
    for (std::string& e : entries)
        e = upperAscii(trim(e));
    return entries;
}

bool castMatches(const TCastMember& c, const std::vector<std::string>& entries)
{
    if (trim(c.Tags).empty()) return false;
    const std::string tags = upperAscii(c.Tags);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& e) { return !e.empty() && tags.find(e) != std::string::npos; });
}

class TExpander {
public:
    TExpander(std::string text, std::string target, const TExportTemplateContext& ctx)
        : t_(std::move(text)), target_(std::move(target)), ctx_(ctx)
    {
    }

    std::string run()
    {
        castLists();
        blocks();
        links();
        includes();
        characterLists();
        return t_;
    }

private:
    void pump() const
    {
        if (ctx_.ProcessMessages) ctx_.ProcessMessages();
    }

    const std::vector<TCastMember>& characters()
    {
        if (!charactersRead_) {
            if (ctx_.Characters) characters_ = ctx_.Characters();
            charactersRead_ = true;
        }
        return characters_;
    }

    // The directive that starts with `keyword` at its first occurrence, through the next "#";
    // empty when there is none or it is not closed.
    std::string nextDirective(const char* keyword) const
    {
        const std::size_t start = upperAscii(t_).find(keyword);
        if (start == std::string::npos) return {};
        const std::size_t close = t_.find('#', start + 1);
        if (close == std::string::npos) return {};
        return trim(t_.substr(start, close - start + 1));
    }

    void castLists()
    {
        TListForm form = TListForm::None;
        if (isOneOf(target_, {".html", ".htm", ".epub", ".mobi", ".azw3", ".pdf"}))
            form = TListForm::Html;
        else if (target_ == ".txt")
            form = TListForm::Text;
        if (form == TListForm::None) return;
        // A character whose values hold the directive again would repeat it without end.
        for (int round = 0; round < kTemplatePassLimit; ++round) {
            pump();
            const std::string directive = nextDirective("#CASTLISTHTMLTAG=");
            if (directive.empty()) return;
            std::string value = directive.substr(directive.find('=') + 1);
            for (char c : {'#', '"', '\''})
                value = removeChar(value, c);
            const std::vector<std::string> entries = castEntries(value);
            std::vector<TCastMember> cast;
            for (const TCastMember& c : characters())
                if (castMatches(c, entries)) cast.push_back(c);
            t_ = ReplaceAll(t_, directive, form == TListForm::Html ? htmlCastTable(cast) : textCastList(cast));
        }
    }

    void blocks()
    {
        struct Kind {
            const char* open;
            const char* close;
            const char* keptFor[3];
        };
        const Kind kinds[] = {{"#HTML#", "#/HTML#", {".html", ".htm", ".xhtml"}},
                              {"#CALIBRE#", "#/CALIBRE#", {".cal", ".epub", nullptr}},
                              {"#TEX#", "#/TEX#", {".tex", ".latex", nullptr}},
                              {"#TXT#", "#/TXT#", {".txt", nullptr, nullptr}}};
        for (const Kind& k : kinds) {
            const bool keep = std::any_of(std::begin(k.keptFor), std::end(k.keptFor),
                                          [&](const char* e) { return e && target_ == e; });
            const std::size_t openLen = std::char_traits<char>::length(k.open);
            const std::size_t closeLen = std::char_traits<char>::length(k.close);
            for (int round = 0; round < kTemplatePassLimit; ++round) {
                const std::string upper = upperAscii(t_);
                const std::size_t open = upper.find(k.open);
                if (open == std::string::npos) break;
                const std::size_t close = upper.find(k.close);
                if (close == std::string::npos) {
                    t_ = ReplaceAll(t_, k.open, "");
                    continue;
                }
                // A closing marker before the opening one pairs with nothing: no round can change
                // the text, so the pass is over.
                if (close < open) break;
                const std::string block = t_.substr(open, close + closeLen - open);
                // The markers may share their "#" ("#TXT#/TXT#"): then there is no content.
                const std::string content =
                    close > open + openLen ? trim(t_.substr(open + openLen, close - open - openLen)) : std::string();
                t_ = ReplaceAll(t_, block, keep ? content : std::string());
            }
        }
    }

    void links()
    {
        const TProjectProperties& p = *ctx_.Properties;
        if (isOneOf(target_, {".html", ".htm", ".xhtml", ".cal"})) {
            const std::size_t colon = p.WWW.find(':');
            const std::string scheme = colon == std::string::npos ? "" : lowerAscii(trim(p.WWW.substr(0, colon + 1)));
            const std::string href = scheme == "http:" || scheme == "https:" ? p.WWW : "http://" + p.WWW;
            t_ = ReplaceAll(t_, "#WEBHTML#", "<a href=\"" + href + "\">" + p.WWW + "</a>");
            t_ = ReplaceAll(t_, "#EMAILHTML#", "<a href=\"mailto:" + p.EMail + "\">" + p.Author + "</a>");
            t_ = ReplaceAll(t_, "#POSTINGHTML#", "<a href=\"" + p.PostedURL + "\">" + p.Title + "</a>");
        } else {
            t_ = ReplaceAll(t_, "#WEBHTML#", p.WWW);
            t_ = ReplaceAll(t_, "#EMAILHTML#", p.EMail);
            t_ = ReplaceAll(t_, "#POSTINGHTML#", p.PostedURL);
        }
    }

    // Links resolved: a link inside the folder that points out of it is outside.
    static bool insideFolder(const QFileInfo& file, const QDir& folder)
    {
        const QString root = folder.canonicalPath();
        const QString path = file.canonicalFilePath();
        return !root.isEmpty() && !path.isEmpty() && path.startsWith(root + QLatin1Char('/'));
    }

    // The trimmed text of the file a directive names, relative names taken from the work's folder;
    // false when it does not exist.
    bool readInclude(const std::string& directive, std::string& text) const
    {
        std::string name = directive.substr(directive.find('=') + 1);
        for (char c : {'#', '"', '\''})
            name = trim(removeChar(name, c));
        if (name.empty()) return false;
        const QDir folder = QFileInfo(QString::fromStdString(ctx_.ProjectFileName)).absoluteDir();
        const QFileInfo file(folder, QString::fromStdString(name));
        if (!file.isFile()) return false;
        if (ctx_.IncludeRefused && !insideFolder(file, folder)) {
            ctx_.IncludeRefused(file.absoluteFilePath().toStdString());
            return false;
        }
        QFile f(file.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) return false;
        const std::string bytes = f.readAll().toStdString();
        // Line breaks of any kind become CR LF.
        std::string joined;
        joined.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
                joined += "\r\n";
            } else {
                joined += bytes[i];
            }
        }
        text = trim(joined);
        return true;
    }

    void includePass(const char* keyword, bool honoured)
    {
        // Every occurrence of a directive is expanded in one round, so a directive that comes
        // back came from the included text itself: a file including itself (directly or in a
        // ring) would grow the text without end, so it is expanded only once.
        std::vector<std::string> expanded;
        for (int round = 0; round < kTemplatePassLimit; ++round) {
            pump();
            const std::string directive = nextDirective(keyword);
            if (directive.empty()) return;
            std::string content;
            const bool again = std::find(expanded.begin(), expanded.end(), directive) != expanded.end();
            if (again || !honoured || !readInclude(directive, content)) content.clear();
            expanded.push_back(directive);
            t_ = ReplaceAll(t_, directive, content);
        }
    }

    void includes()
    {
        includePass("#INCLUDEHTML=", isOneOf(target_, {".html", ".htm", ".xhtml"}));
        includePass("#INCLUDECALIBRE=", isOneOf(target_, {".cal", ".epub"}));
        includePass("#INCLUDELATEX=", isOneOf(target_, {".tex", ".latex"}));
        includePass("#INCLUDETXT=", target_ == ".txt");
        includePass("#INCLUDE=", true);
    }

    void characterLists()
    {
        const bool asked = t_.find("#CHARLISTVIS#") != std::string::npos ||
                           t_.find("#CHARLISTVISHTML#") != std::string::npos;
        if (isOneOf(target_, {".html", ".htm", ".xhtml", ".cal"})) {
            if (!asked) return;
            t_ = ReplaceAll(t_, "#CHARLISTVIS#", plainCharacterList(characters(), kNL));
            t_ = ReplaceAll(t_, "#CHARLISTVISHTML#", htmlCastTable(characters()));
        } else if (isOneOf(target_, {".txt", ".ctd"})) {
            if (!asked) return;
            const std::string list = plainCharacterList(characters(), "\n");
            t_ = ReplaceAll(t_, "#CHARLISTVIS#", list);
            t_ = ReplaceAll(t_, "#CHARLISTVISHTML#", list);
        } else if (!isOneOf(target_, {".tex", ".latex"})) {
            t_ = ReplaceAll(t_, "#CHARLISTVIS#", "");
            t_ = ReplaceAll(t_, "#CHARLISTVISHTML#", "");
        }
    }

    std::string t_;
    const std::string target_;
    const TExportTemplateContext& ctx_;
    std::vector<TCastMember> characters_;
    bool charactersRead_ = false;
};

} // namespace

std::string ImageSearchAddress(const std::string& text)
{
    return "https://openverse.org/search/image?q=" + URLEncode(text, true);
}

std::string ExpandExportTemplate(const std::string& Text, const std::string& TargetFileName,
                                 const TExportTemplateContext& Context)
{
    if (!Context.Properties || Context.ProjectFileName.empty() || !Context.Properties->ZizaTags) return Text;
    const std::string suffix = QFileInfo(QString::fromStdString(TargetFileName)).suffix().toStdString();
    const std::string target = suffix.empty() ? std::string() : "." + lowerAscii(suffix);
    return TExpander(Text, target, Context).run();
}
