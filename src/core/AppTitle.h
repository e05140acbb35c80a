#pragma once
#include <string>

// The application's title: "Quillaro" from start-up; the open project's file name once a project
// has been loaded or saved. Boxes opened with an empty caption show it.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);
