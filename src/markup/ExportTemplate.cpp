#include "markup/ExportTemplate.h"

#include "core/IncomingText.h"
#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "chapters/TagVocabulary.h"
#include "markup/ProseHtml.h"
#include "markup/TemplateBlocks.h"
#include "work/ProjectProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Control characters and blanks off both ends.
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

// The cells are the characters' names as typed: page text.
std::string htmlCastTable(const std::vector<TCastMember>& cast)
{
    std::string s = std::string(kTableStart) + "\t<TR>" + kNL;
    for (const char* head : {"First Name", "Last Name", "Visualization"})
        s += std::string("\t\t<TH align=\"left\"><B>") + head + "</B></TH>" + kNL;
    s += std::string("\t</TR>") + kNL;
    for (const TCastMember& c : cast) {
        s += std::string("\t<TR>") + kNL;
        s += "\t\t<TD align=\"left\">" + HtmlEscapeText(c.FirstName) + "</TD>" + kNL;
        s += "\t\t<TD align=\"left\">" + HtmlEscapeText(c.LastName) + "</TD>" + kNL;
        s += "\t\t<TD align=\"left\"><a href=\"" + ImageSearchAddress(c.Visualization) + "\">" +
             HtmlEscapeText(c.Visualization) + "</a></TD>" + kNL;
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

// `page`: the list is text of an HTML page.
std::string plainCharacterList(const std::vector<TCastMember>& cast, const std::string& lineEnd, bool page)
{
    const auto text = [page](const std::string& typed) { return page ? HtmlEscapeText(typed) : typed; };
    std::string s = "First Name - Last Name - Visualization" + lineEnd;
    for (const TCastMember& c : cast)
        s += text(c.FirstName) + " - " + text(c.LastName) + " - " + text(c.Visualization) + lineEnd;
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
        e = TrimText(e);
    return entries;
}

bool castMatches(const TCastMember& c, const std::vector<std::string>& entries)
{
    if (TrimText(c.Tags).empty()) return false;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& e) { return !e.empty() && TextContains(c.Tags, e, true); });
}

struct TIncludeTarget {
    std::string File;  // resolved; empty when there is no such file
    std::string Shown; // as the author would find it
    bool InWorkFolder = false;
};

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

    void castLists()
    {
        TListForm form = TListForm::None;
        if (isOneOf(target_, {".html", ".htm", ".epub", ".mobi", ".azw3", ".pdf"}))
            form = TListForm::Html;
        else if (target_ == ".txt")
            form = TListForm::Text;
        if (form == TListForm::None) return;
        // One forward pass: a list is never searched for directives again, so a character whose
        // values quote a directive cannot make the list repeat itself. Directives that match each
        // other (any letter case) get the list made for the first of them.
        std::unordered_map<std::u32string, std::string> lists;
        std::string out;
        std::size_t from = 0;
        for (;;) {
            pump();
            const std::size_t start = tags::FindNoCase(t_, "#CASTLISTHTMLTAG=", from);
            if (start == std::string::npos) break;
            const std::size_t close = t_.find('#', start + 1);
            if (close == std::string::npos) break;
            const std::string directive = t_.substr(start, close - start + 1);
            auto [it, added] = lists.try_emplace(IgnoringCaseKey(directive));
            if (added) {
                std::string value = directive.substr(directive.find('=') + 1);
                for (char c : {'#', '"', '\''})
                    value = removeChar(value, c);
                const std::vector<std::string> entries = castEntries(value);
                std::vector<TCastMember> cast;
                for (const TCastMember& c : characters())
                    if (castMatches(c, entries)) cast.push_back(c);
                it->second = form == TListForm::Html ? htmlCastTable(cast) : textCastList(cast);
            }
            out.append(t_, from, start - from);
            out += it->second;
            from = close + 1;
        }
        if (from == 0) return;
        out.append(t_, from, std::string::npos);
        t_.swap(out);
    }

    void blocks()
    {
        struct Kind {
            const char* open;
            const char* close;
            const char* keptFor[3];
            bool html; // written as HTML for a page
        };
        const Kind kinds[] = {{"#HTML#", "#/HTML#", {".html", ".htm", ".xhtml"}, true},
                              {"#CALIBRE#", "#/CALIBRE#", {".cal", ".epub", nullptr}, true},
                              {"#TEX#", "#/TEX#", {".tex", ".latex", nullptr}, false},
                              {"#TXT#", "#/TXT#", {".txt", nullptr, nullptr}, false}};
        for (const Kind& k : kinds) {
            const auto keptFor = [&k](const std::string& target) {
                return std::any_of(std::begin(k.keptFor), std::end(k.keptFor),
                                   [&](const char* e) { return e && target == e; });
            };
            const bool keep = keptFor(target_) || (ctx_.EbookPage && keptFor(".epub"));
            if (tags::FindNoCase(t_, k.open) == std::string::npos) continue;
            const bool mark = keep && k.html && ctx_.MarkVerbatimBlocks;
            std::vector<markup::TTextRange> kept;
            t_ = markup::ResolveTemplateBlocks(t_, k.open, k.close, keep, mark ? &kept : nullptr);
            if (mark)
                t_ = markup::MarkVerbatim(t_, std::move(kept));
        }
    }

    void links()
    {
        const TProjectProperties& p = *ctx_.Properties;
        if (isOneOf(target_, {".html", ".htm", ".xhtml", ".cal"})) {
            // An address left empty or at its default makes no link: the website then shows nothing,
            // the mail and posting links their captions alone. A website that runs script makes none
            // either, "http://" in front or not: it shows as typed.
            const std::string www = TrimText(p.WWW);
            const std::size_t colon = www.find(':');
            const std::string scheme = colon == std::string::npos ? "" : lowerAscii(TrimText(www.substr(0, colon + 1)));
            const std::string href = scheme == "http:" || scheme == "https:" ? www : "http://" + www;
            t_ = ReplaceAll(t_, "#WEBHTML#", HtmlLink(AddressRunsScript(www) ? std::string() : href,
                                                      AddressGiven(href) ? p.WWW : std::string()));
            t_ = ReplaceAll(t_, "#EMAILHTML#", HtmlLink(MailAddress(p.EMail), p.Author));
            t_ = ReplaceAll(t_, "#POSTINGHTML#", HtmlLink(p.PostedURL, p.Title));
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

    // The file a directive names, relative names taken from the work's folder: its full path with
    // every "." and ".." step and link resolved, so that one file has one name however the
    // directive spells it (empty when there is no such file), the name to tell the writer, and
    // whether it lies in that folder.
    TIncludeTarget includedFile(const std::string& directive)
    {
        std::string name = directive.substr(directive.find('=') + 1);
        for (char c : {'#', '"', '\''})
            name = TrimText(removeChar(name, c));
        if (name.empty()) return {};
        auto [known, fresh] = paths_.try_emplace(name);
        if (!fresh) return known->second;
        const QDir folder = QFileInfo(QString::fromStdString(ctx_.ProjectFileName)).absoluteDir();
        const QFileInfo file(folder, QString::fromStdString(name));
        // A plain name missing from the work's folder needs no look-up of its own.
        const bool plain = name.find('/') == std::string::npos && name != "." && name != "..";
        if (!(plain && !workFolderEntries().count(name)) && mayExist(file) && file.isFile()) {
            known->second.File = file.canonicalFilePath().toStdString();
            known->second.Shown = file.absoluteFilePath().toStdString();
            known->second.InWorkFolder = insideFolder(file, folder);
        } else {
            known->second.Shown = QDir::cleanPath(file.absoluteFilePath()).toStdString();
        }
        return known->second;
    }

    const std::unordered_set<std::string>& workFolderEntries()
    {
        return folderEntries(QFileInfo(QString::fromStdString(ctx_.ProjectFileName)).absolutePath());
    }

    const std::unordered_set<std::string>& folderEntries(const QString& dir)
    {
        auto [listing, fresh] = folders_.try_emplace(dir.toStdString());
        if (fresh) {
            const QStringList names =
                QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& n : names)
                listing->second.insert(n.toStdString());
        }
        return listing->second;
    }

    // False when the file's folder, listed once per expansion, holds no entry of its name: a long
    // run of includes of missing files then costs no look-up each. Names with ".." steps are
    // looked up as they stand, since a linked folder may lead elsewhere.
    bool mayExist(const QFileInfo& file)
    {
        if (file.filePath().contains(QLatin1String(".."))) return true;
        return folderEntries(file.absolutePath()).count(file.fileName().toStdString()) > 0;
    }

    // The trimmed text of a file read as outside text is (IncomingText.h), line breaks of any kind
    // as CR LF; false when it cannot be read.
    static bool readInclude(const std::string& path, std::string& text)
    {
        const std::optional<std::vector<std::string>> lines = ReadIncomingLines(path);
        if (!lines) return false;
        std::string joined;
        for (std::size_t i = 0; i < lines->size(); ++i) {
            if (i) joined += "\r\n";
            joined += (*lines)[i];
        }
        text = TrimText(joined);
        return true;
    }

    void refuse(const std::string& file)
    {
        if (ctx_.IncludeRefused) {
            ctx_.IncludeRefused(file);
            return;
        }
        if (std::find(refused_.begin(), refused_.end(), file) == refused_.end())
            refused_.push_back(file);
    }

    // One message naming every file left out, when no caller collects them itself, and one
    // naming every file that was not there to include (or could not be read): an export that
    // silently lacks a part the writer meant to be in it is not what was asked for.
    void tellRefused() const
    {
        if (!ctx_.Warn) return;
        const auto joined = [](const std::vector<std::string>& files) {
            std::string names;
            for (const std::string& f : files)
                names += (names.empty() ? "" : ", ") + f;
            return names;
        };
        if (!refused_.empty()) ctx_.Warn("Not included, outside the work's folder: " + joined(refused_));
        if (!missing_.empty()) ctx_.Warn("Not included, no such file or not readable: " + joined(missing_));
    }

    void missing(const std::string& file)
    {
        if (std::find(missing_.begin(), missing_.end(), file) == missing_.end())
            missing_.push_back(file);
    }

    void warnOnce(const std::string& message)
    {
        if (warned_) return;
        warned_ = true;
        if (ctx_.Warn) ctx_.Warn(message);
    }

    // One forward pass over `text` for one keyword. An included file's text is expanded the same
    // way before it goes in, with that file added to the chain of files being included: a file
    // already in the chain (a file including itself, directly or through others) is left out, and
    // so is everything past the size limit. `verbatim`: the file's text goes between the verbatim
    // marks, HTML as written.
    std::string includePass(const std::string& text, const char* keyword, bool honoured, bool verbatim,
                            std::vector<std::string>& chain)
    {
        std::string out;
        std::size_t from = 0;
        for (;;) {
            pump();
            const std::size_t start = tags::FindNoCase(text, keyword, from);
            if (start == std::string::npos) break;
            const std::size_t close = text.find('#', start + 1);
            if (close == std::string::npos) break;
            if (out.empty()) out.reserve(text.size());
            out.append(text, from, start - from);
            from = close + 1;
            if (!honoured) continue;
            const TIncludeTarget target = includedFile(text.substr(start, close - start + 1));
            if (target.File.empty()) {
                if (!target.Shown.empty()) missing(target.Shown);
                continue;
            }
            // Text can come from other people's files: only the work's own folder is read.
            if (!target.InWorkFolder) {
                refuse(target.Shown);
                continue;
            }
            const std::string& path = target.File;
            if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
                warnOnce("An include was left out: " + path + " includes itself.");
                continue;
            }
            // Each file is read once per expansion, however often it is included.
            auto [cached, fresh] = files_.try_emplace(path);
            if (fresh) cached->second.readable = readInclude(path, cached->second.text);
            if (!cached->second.readable) {
                missing(target.Shown);
                continue;
            }
            const std::string& content = cached->second.text;
            if (content.size() > includeRoom_) {
                warnOnce("An include was left out: the included text would pass " +
                         std::to_string(ctx_.IncludeLimit >> 20) + " MB at " + path + ".");
                includeRoom_ = 0;
                continue;
            }
            includeRoom_ -= content.size();
            chain.push_back(path);
            if (verbatim) {
                // Marks of the file's own would pair with others.
                out += markup::kVerbatimOpen;
                const std::string own = removeChar(removeChar(content, markup::kVerbatimOpen), markup::kVerbatimClose);
                out += includePass(own, keyword, honoured, verbatim, chain);
                out += markup::kVerbatimClose;
            } else {
                out += includePass(content, keyword, honoured, verbatim, chain);
            }
            chain.pop_back();
        }
        if (from == 0) return text;
        out.append(text, from, std::string::npos);
        return out;
    }

    void includes()
    {
        includeRoom_ = ctx_.IncludeLimit;
        // The files included for HTML pages and e-books bring HTML, as the blocks written for them
        // do; "#INCLUDE=" brings the writer's text.
        struct Pass {
            const char* keyword;
            bool honoured;
            bool html;
        };
        const Pass passes[] = {{"#INCLUDEHTML=", isOneOf(target_, {".html", ".htm", ".xhtml"}), true},
                               {"#INCLUDECALIBRE=", ctx_.EbookPage || isOneOf(target_, {".cal", ".epub"}), true},
                               {"#INCLUDELATEX=", isOneOf(target_, {".tex", ".latex"}), false},
                               {"#INCLUDETXT=", target_ == ".txt", false},
                               {"#INCLUDE=", true, false}};
        for (const Pass& pass : passes) {
            std::vector<std::string> chain;
            t_ = includePass(t_, pass.keyword, pass.honoured, pass.html && ctx_.MarkVerbatimBlocks, chain);
        }
        tellRefused();
    }

    void characterLists()
    {
        const bool asked = t_.find("#CHARLISTVIS#") != std::string::npos ||
                           t_.find("#CHARLISTVISHTML#") != std::string::npos;
        if (isOneOf(target_, {".html", ".htm", ".xhtml", ".cal"})) {
            if (!asked) return;
            t_ = ReplaceAll(t_, "#CHARLISTVIS#", plainCharacterList(characters(), kNL, true));
            t_ = ReplaceAll(t_, "#CHARLISTVISHTML#", htmlCastTable(characters()));
        } else if (isOneOf(target_, {".txt", ".ctd"})) {
            if (!asked) return;
            const std::string list = plainCharacterList(characters(), "\n", false);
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
    std::size_t includeRoom_ = 0;
    bool warned_ = false;
    std::vector<std::string> refused_;
    std::vector<std::string> missing_;
    struct TIncludedFile {
        bool readable = false;
        std::string text;
    };
    std::unordered_map<std::string, TIncludedFile> files_;
    std::unordered_map<std::string, TIncludeTarget> paths_; // by the name as written
    std::unordered_map<std::string, std::unordered_set<std::string>> folders_; // folder -> entry names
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
    // Nothing the expansion meets (such as a lack of memory) may end the export it serves.
    try {
        return TExpander(Text, target, Context).run();
    } catch (const std::exception&) {
        if (Context.Warn) Context.Warn("The export template could not be expanded; the text is used as written.");
        return Text;
    }
}
