#pragma once
// What the FTP upload of the open work works from, without a window: the archive's name, the
// connection of the timed upload, and the choices of the FTP window written back.
#include "projects/FtpSettings.h"

#include <string>

class TOpenWork;
class TProgramSettings;

// "<temporary folder>/Novel - 05032024.zip"; "" without a temporary folder.
std::string FtpArchiveName(const std::string& projectFile);
// The settings' defaults with the password, under the open work's own values; "/" for no folder.
TFtpConnection TimedFtpConnection(const TOpenWork& work, const TProgramSettings& prefs);
// The chosen server, port, folder and user name become the settings' defaults, those that differ
// from the defaults as they were read for the window (`shown`): a default the window left as it was
// is not written, so that another copy's change of it stays. False when the user name could not be
// stored safely (it is left out then).
bool SaveFtpDefaults(TProgramSettings& prefs, const TFtpConnection& shown, const TFtpConnection& chosen);
// The same and the password into the open work's document, flushed. False as above.
bool SaveWorkFtpSettings(TOpenWork& work, const TFtpConnection& chosen);
