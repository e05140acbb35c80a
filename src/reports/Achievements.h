#pragma once
// Achievements: one-time rewards kept as boolean keys of the section "Achievements", in the
// project document (project achievements) or in the settings file (global ones).
#include <functional>
#include <string>
#include <vector>

class TBigIniFile;

// False without a document or a file name.
bool HasProjectAchievement(const TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Key);
// Writes the key and the project file. False (nothing written) without a document or a file name.
bool SetProjectAchievement(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Key,
                           bool Value);
// Read and written through a document of their own, so the settings file's other sections stay.
bool HasGlobalAchievement(const TBigIniFile& settings, const std::string& Key);
void SetGlobalAchievement(TBigIniFile& settings, const std::string& Key, bool Value);

// A word-count milestone of a work.
struct TMilestone {
    const char* Key;
    int Threshold;
    bool Strict;        // "more than" rather than "at least"
    const char* Before; // the milestone that must be set first, or nullptr
    const char* Title;
    const char* Text;
};

// In the order they are tested.
const std::vector<TMilestone>& Milestones();

// Awards, in order, every milestone the count P has earned: `Has` tells whether a key is set and
// `Award` shows and sets it, so a later milestone sees the one before it.
void AwardMilestones(int P, const std::function<bool(const std::string&)>& Has,
                     const std::function<void(const TMilestone&)>& Award);
