#pragma once
// Documents of the companion text editor: an INI text with a [Header] section and the text as
// the numbered list "Content", plain or as RTF.
#include <string>

struct TVoskEditDocument {
    enum class Status {
        Read,      // text and goal are filled
        Empty,     // no line at all
        Unreadable, // no such file, or one that could not be read; `why` says which
        Encrypted, // a password-protected document; nothing was read
        WrongPassword, // a protected document that did not decipher into a document
    };
    Status status = Status::Empty;
    std::string text; // tagged chapter text
    int wordCountGoal = 0; // the document's own goal, 0 when it has none
    std::string why; // why the file could not be read (Unreadable)
    int unreadCharacters = 0; // of a rich document (UnreadCharactersNote, MarkupToTags.h)
};

// Pictures of a rich document are written into `pictureFolder`. A document that starts with a
// byte-order mark (UTF-8, or UTF-16 in either order) is read as the text the mark says; one
// without is read as its bytes.
TVoskEditDocument ReadVoskEditDocument(const std::string& fileName, const std::string& pictureFolder);

// A password-protected document deciphered with `password`. The plain text passes through a
// private temporary file that is removed before this returns.
TVoskEditDocument ReadProtectedVoskEditDocument(const std::string& fileName, const std::string& password,
                                                const std::string& pictureFolder);
