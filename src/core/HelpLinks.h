#pragma once
// The outside reading the Help menu links to: public encyclopedia articles, which answer for
// every reader. The maker's site and the product's page are those of the about box (AboutLinks.h).
namespace helpaddress {
inline constexpr const char* WritingMonthAbout = "https://en.wikipedia.org/wiki/National_Novel_Writing_Month";
inline constexpr const char* CharacterTips = "https://en.wikipedia.org/wiki/Characterization";
inline constexpr const char* StoryStructure = "https://en.wikipedia.org/wiki/Dramatic_structure";
inline constexpr const char* ThreeActStructure = "https://en.wikipedia.org/wiki/Three-act_structure";
} // namespace helpaddress
