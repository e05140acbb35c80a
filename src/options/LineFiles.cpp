/*
 * Passes list saving on to the shared whole-file writer, handing back its error text.
 */
#include "options/LineFiles.h"

#include "core/FileRoutines.h"

bool SaveLines(const std::string& fileName, const TStrings& lines, const char* lineBreak, std::string& error)
{
    return WriteLinesWhole(fileName, lines, lineBreak, &error);
}
