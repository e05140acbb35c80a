#pragma once
// The picture-search and linked-file buttons of the element pages and editors. Their link buttons
// open through LaunchLink (core/LinkRoutines.h), which decides what a stored link may start.
#include <string>

// Opens the web image search for the trimmed text; nothing for an empty text.
bool OpenImageSearch(const std::string& text);

// A linked file: opened with the desktop's viewer for its type; a program or script is never run
// but shown in the file browser, after saying so. False when nothing was opened.
bool OpenLinkedFile(const std::string& path);
// Whether opening the file with its default handler could run it.
bool IsRunnableFile(const std::string& path);
