#pragma once
// File names the file commands and the save derive from a chosen or open file.
#include <string>

// The chosen name with its extension made ".quil" ("Novel.txt" and "Novel" give "Novel.quil").
std::string WorkFileName(const std::string& chosen);
// Templates folder + the name without the characters a file name cannot hold + ".quilDOT";
// "" when nothing of the name is left.
std::string TemplateFileName(const std::string& templatesDir, const std::string& name);
// The compressed copy in the backup folder ("Novel.quilBak") and its predecessor ("Novel.last.quilBak").
std::string CompressedCopyName(const std::string& backupDir, const std::string& projectFile);
std::string LastCompressedCopyName(const std::string& backupDir, const std::string& projectFile);
// The working copy beside the project file that the compressed copy is made from ("Novel.~tmp").
std::string CompressedCopyWorkName(const std::string& projectFile);
