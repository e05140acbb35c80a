/*
 * Reads and writes achievement flags in a project document or a settings document, and decides
 * which word-count milestones a total has earned. AwardMilestones() knows nothing of either store:
 * the caller passes in functions that test and set a key. The project functions do nothing without
 * a document and a file name.
 */
#include "reports/Achievements.h"

#include "core/uBigIni.h"

namespace {
constexpr const char* kSection = "Achievements";
}

bool HasProjectAchievement(const TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Key)
{
    // The null test comes first, so the document is read only when there is one. A missing key
    // counts as not achieved.
    return ProjectIni && !ProjectFileName.empty() && ProjectIni->ReadBool(kSection, Key, false);
}

bool SetProjectAchievement(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Key,
                           bool Value)
{
    if (!ProjectIni || ProjectFileName.empty())
        return false;
    ProjectIni->WriteBool(kSection, Key, Value);
    return ProjectIni->UpdateFile();
}

bool HasGlobalAchievement(const TBigIniFile& settings, const std::string& Key)
{
    return settings.ReadBool(kSection, Key, false);
}

void SetGlobalAchievement(TBigIniFile& settings, const std::string& Key, bool Value)
{
    settings.WriteBool(kSection, Key, Value);
    settings.UpdateFile();
}

const std::vector<TMilestone>& Milestones()
{
    // An entry named in Before stands earlier in the list than the one that needs it. Keep that
    // order when adding entries, or a predecessor could not be awarded in the same pass.
    static const std::vector<TMilestone> list = {
        {"5K", 5000, false, nullptr, "First 5,000 Words", "Written first 5,000 words in this document!"},
        {"10K", 10000, false, "5K", "First 10K Words", "Written first 10,000 words in this document!"},
        {"20K", 20000, false, "10K", "First 20K Words", "Written first 20,000 words in this document!"},
        {"30K", 30000, false, "20K", "First 30K Words", "Written first 30,000 words in this document!"},
        {"40K", 40000, false, "30K", "First 40K Words", "Written first 40,000 words in this document!"},
        {"50K", 50000, false, "40K", "First 50K Words", "Written first 50,000 words in this document!"},
        {"100K", 100000, false, "50K", "First 100K Words", "Written first 100,000 words in this document!"},
        {"200K", 200000, false, "100K", "First 200K Words", "Written first 200,000 words in this document!"},
        {"WarAndPeace", 587286, true, nullptr, "War and Peace", "Written as many words as \"War and Peace\"!"},
        {"HPSeries", 1084169, true, nullptr, "Harry Potter Series",
         "Written as many words as \"The Harry Potter Series\"!"},
    };
    return list;
}

void AwardMilestones(int P, const std::function<bool(const std::string&)>& Has,
                     const std::function<void(const TMilestone&)>& Award)
{
    for (const TMilestone& m : Milestones()) {
        // A count of 5000 reaches "5K", but "WarAndPeace" is strict and needs 587287, one more
        // than its threshold.
        const bool reached = m.Strict ? P > m.Threshold : P >= m.Threshold;
        // With 12000 words and no keys set, "5K" is awarded first and "10K" follows, because Has
        // is asked afresh after Award. If Award did not set the key, "10K" would be held back.
        if (reached && !Has(m.Key) && (!m.Before || Has(m.Before)))
            Award(m);
    }
}
