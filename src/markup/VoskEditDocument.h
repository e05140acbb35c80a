#pragma once
// Documents of the companion text editor: an INI text with a [Header] section and the text as
// the numbered list "Content", plain or as RTF.
#include <string>

struct TVoskEditDocument {
    enum class Status {
        Read,      // text and goal are filled
        Empty,     // no line at all, or no file
        Encrypted, // a password-protected document; nothing was read
    };
    Status status = Status::Empty;
    std::string text; // tagged chapter text
    int wordCountGoal = 0; // the document's own goal, 0 when it has none
};

// Pictures of a rich document are written into `pictureFolder`.
TVoskEditDocument ReadVoskEditDocument(const std::string& fileName, const std::string& pictureFolder);
