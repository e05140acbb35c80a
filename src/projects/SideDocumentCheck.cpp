#include "projects/SideDocumentCheck.h"

#include "core/IniControlBytes.h"
#include "core/IniReadAround.h"
#include "core/IniText.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::unordered_set<std::string> sectionsOf(const TBigIniFile& doc)
{
    TStrings names;
    doc.ReadSections(names);
    std::unordered_set<std::string> present;
    for (const std::string& name : names) {
        TStrings keys;
        doc.ReadSection(name, keys);
        if (!keys.empty())
            present.insert(upper(name));
    }
    return present;
}

// "Section" holds a key, or "Section/Key" is there.
bool holds(const TBigIniFile& doc, const std::unordered_set<std::string>& present, const std::string& mark)
{
    const std::size_t slash = mark.find('/');
    if (slash == std::string::npos)
        return present.count(upper(mark)) > 0;
    static const std::string absent = "\x01";
    return doc.ReadString(mark.substr(0, slash), mark.substr(slash + 1), absent) != absent;
}

// The sections of an earlier copy that holds something; none when there is no such copy.
std::unordered_set<std::string> sectionsOfCopy(const std::string& copy)
{
    if (copy.empty() || !QFileInfo(Q(copy)).isFile())
        return {};
    const TBigIniFile earlier(copy);
    if (earlier.ReadFailed())
        return {};
    return sectionsOf(earlier);
}

// An earlier copy holding a section the document lacks: the document lost it.
bool copyHoldsMore(const std::string& copy, const std::unordered_set<std::string>& present)
{
    const std::unordered_set<std::string> kept = sectionsOfCopy(copy);
    return std::any_of(kept.begin(), kept.end(), [&present](const std::string& s) { return !present.count(s); });
}

std::string cutShort(const std::string& why) { return "The file appears to be cut short: " + why; }

// Why a section the document must hold is not there: missing (cut off), or named without a line
// under it (no cut leaves that). `what` is "list" or "section"; `holds` says who holds it.
std::string notThere(const TBigIniFile& doc, const char* what, const std::string& section, const char* holds)
{
    TStrings names;
    doc.ReadSections(names);
    const std::string wanted = upper(section);
    const bool named = std::any_of(names.begin(), names.end(), [&wanted](const std::string& n) { return upper(n) == wanted; });
    const std::string said = std::string("its ") + what + " \"" + section + "\", which " + holds + ", ";
    return named ? "The file is damaged: " + said + "is there without a line." : cutShort(said + "is missing.");
}

} // namespace

const TSideDocumentKind& SubmissionsDocumentKind()
{
    static const TSideDocumentKind kind{"Contents", "Contents", {"Header/CreatedDate", "Columns"}, "Header", {}, {"Columns"}};
    return kind;
}

const TSideDocumentKind& RegistryDocumentKind()
{
    static const TSideDocumentKind kind{"Contents", "Contents", {"Header/CreatedOn", "Options"}, "Header", {}, {"Options"}};
    return kind;
}

const TSideDocumentKind& IdeasDocumentKind()
{
    static const TSideDocumentKind kind{"Contents", "Contents", {"Header/CreatedOn", "Options"}, "Header", {}, {"Options"}};
    return kind;
}

const TSideDocumentKind& SeriesDocumentKind()
{
    // Every save writes the works list after the properties it stamps; the audit log is begun before
    // the first save; New Series adds the default folders after the list. Every series, the program's
    // or one made by hand, lists its works: one whose properties begin it (its log begun later) and
    // that lacks the list was cut inside them.
    static const TSideDocumentKind kind{
        "", "Content", {"AuditLog", "Properties", "Properties/ModifiedOn", "Properties/CreatedBy", "Defaults"}, "",
        {{"Properties/CreatedBy", "Defaults"}}};
    return kind;
}

bool NamesOwnSection(const TSideDocumentKind& kind, const std::string& name)
{
    const std::string folded = ini::FoldCase(name);
    const auto own = [&folded](const std::string& section) {
        return !section.empty() && ini::FoldCase(section.substr(0, section.find('/'))) == folded;
    };
    return own(kind.RecordList) || own(kind.Needed) || own(kind.Fresh) ||
           std::any_of(kind.Marks.begin(), kind.Marks.end(), own) ||
           std::any_of(kind.Lasting.begin(), kind.Lasting.end(), own) ||
           std::any_of(kind.Companions.begin(), kind.Companions.end(),
                       [&own](const auto& c) { return own(c.first) || own(c.second); });
}

TSideDocumentCheck CheckSideDocumentWhole(const TBigIniFile& doc, const TSideDocumentKind& kind,
                                          const std::vector<std::string>& earlierCopies)
{
    TSideDocumentCheck check;
    // A control byte in a key, a section's name, a count or an entry of the document's list keeps
    // it from opening: the reader would lose the record or write the file back without it.
    if (!doc.ReadFailed() && !doc.FileName().empty()) {
        const std::string records = ini::FoldCase(kind.RecordList);
        const std::string needed = ini::FoldCase(kind.Needed);
        const TIniControlBytes bytes = ScanIniFileControlBytes(doc.FileName(), [&](const std::string& section) {
            return (!records.empty() && section == records) || (!needed.empty() && section == needed);
        });
        if (!bytes.Why.empty() && !bytes.ReadFailed) {
            check.Why = bytes.Why;
            return check;
        }
    }
    check = CheckSideDocument(doc, kind.RecordList);
    if (!check.Why.empty())
        return check;
    const std::unordered_set<std::string> present = sectionsOf(doc);
    const bool written = std::any_of(kind.Marks.begin(), kind.Marks.end(),
                                     [&](const std::string& mark) { return holds(doc, present, mark); });
    if (written && !present.count(upper(kind.Needed))) {
        // A new document is its creation header alone; so is one cut just after it, which its
        // earlier copies show by holding more.
        const bool fresh = !kind.Fresh.empty() && present.size() == 1 && present.count(upper(kind.Fresh)) &&
                           std::none_of(earlierCopies.begin(), earlierCopies.end(),
                                        [&present](const std::string& copy) { return copyHoldsMore(copy, present); });
        if (!fresh) {
            check.Missing.clear();
            check.Why = notThere(doc, "list", kind.Needed, "every copy the program writes holds");
            return check;
        }
    }
    for (const auto& [mark, section] : kind.Companions)
        if (holds(doc, present, mark) && !present.count(upper(section))) {
            check.Missing.clear();
            check.Why = notThere(doc, "section", section, "every copy the program writes holds");
            return check;
        }
    // Only a copy beside the document is surely its own: a backup folder holds the copies of every
    // document of that name.
    const QString folder = QFileInfo(Q(doc.FileName())).absolutePath();
    for (const std::string& section : kind.Lasting) {
        if (present.count(upper(section)))
            continue;
        for (const std::string& copy : earlierCopies)
            if (QFileInfo(Q(copy)).absolutePath() == folder && sectionsOfCopy(copy).count(upper(section))) {
                check.Missing.clear();
                check.Why = notThere(doc, "section", section, "an earlier copy holds and every later copy keeps");
                return check;
            }
    }
    // An entry naming the document's own section is left out as one without a record is: its row
    // would show that section, its edit write into it and its delete erase it.
    if (!kind.RecordList.empty()) {
        TStrings entries;
        doc.ReadNumberedList(kind.RecordList, entries);
        for (const std::string& entry : entries)
            if (NamesOwnSection(kind, entry) &&
                std::find(check.Missing.begin(), check.Missing.end(), entry) == check.Missing.end())
                check.Missing.push_back(entry);
    }
    check.Found = ReadAroundNote(doc);
    if (const std::string endsShort = SideDocumentWrittenByProgram(doc) ? EndsShortNote(doc) : std::string();
        !endsShort.empty())
        check.Found += (check.Found.empty() ? "" : "\n") + endsShort;
    return check;
}

