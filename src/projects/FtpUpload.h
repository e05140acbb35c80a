#pragma once
#include <atomic>
#include <string>

// How an upload ended, told apart so that the writer knows what to mend.
enum class TFtpOutcome {
    Stored,       // the server accepted the file
    NotTried,     // no valid server, port or name, or the file to send could not be read
    Refused,      // nothing listens at that address and port
    Unreachable,  // the network has no way to the server
    UnknownHost,  // the server's name is not known
    NoAnswer,     // the server gave no connection or answer within the wait
    LoginRefused, // the server refused the user name or password
    StoreRefused, // the server took the log-in but not the file
    Cancelled,    // the writer stopped it
    Failed,       // anything else, said in the transfer library's words
};

struct TFtpResult {
    TFtpOutcome Outcome = TFtpOutcome::Failed;
    // For the writer: what happened, never the user name or password.
    std::string Reason;
    bool Stored() const { return Outcome == TFtpOutcome::Stored; }
};

// How long an upload waits, and how it is stopped from outside.
struct TFtpWaits {
    // A connection, or an answer of the server, not there after this many seconds is given up, as
    // is a transfer that moves no byte for as long.
    int Seconds = 30;
    // Set from another thread, the upload stops within about a second.
    const std::atomic<bool>* Cancel = nullptr;
};

// The name an archive is stored under on the server until it is there whole.
std::string FtpPartName(const std::string& RemoteName);

// Stores LocalFile on an FTP server as RemoteName: plain FTP in passive mode, binary transfer, no
// resume. The file is sent as FtpPartName(RemoteName) and renamed to RemoteName once the server
// holds it whole, so a file of that name stored before is replaced only by a whole one. An empty
// User logs in anonymously. The folder is entered when it can be; when it cannot, the file goes to
// the folder the log-in leaves. Blocks until it ends; nothing of the credentials is shown or logged.
TFtpResult FtpUploadFile(const std::string& Host, const std::string& Port, const std::string& Directory,
                         const std::string& RemoteName, const std::string& LocalFile, const std::string& User,
                         const std::string& Password, const TFtpWaits& Waits = {});
