#pragma once
// The work's properties record written into its document without writing the file: the first
// write of a new work holds it whole, as a saved work does.
class TBigIniFile;
struct TProjectProperties;

// The sections "Properties" and "Options" of the record into the document, as a save leaves them;
// an empty GUID is made up first.
void WritePropertiesRecord(TBigIniFile& ini, TProjectProperties& props);
