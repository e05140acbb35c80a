#pragma once
// The outside reading the Help menu links to. Reserved ".invalid" names until real pages are
// chosen, so that no click sends anyone to a page we do not control. The maker's site and the
// product's page are those of the about box (AboutLinks.h).
namespace helpaddress {
inline constexpr const char* WritingMonthAbout = "https://quillaro.invalid/links/writing-month/";
inline constexpr const char* CharacterTips = "https://quillaro.invalid/links/character-tips/";
inline constexpr const char* StoryStructure = "https://quillaro.invalid/links/story-structure/";
inline constexpr const char* ThreeActStructure = "https://quillaro.invalid/links/three-act-structure/";
} // namespace helpaddress
