#pragma once
#include <string>

// Stores LocalFile on an FTP server as RemoteName: plain FTP in passive mode, binary transfer, no
// resume. An empty User logs in anonymously. The folder is entered when it can be; when it cannot,
// the file goes to the folder the log-in leaves. True only when the server accepted the file.
// Nothing of the credentials is shown or logged.
bool FtpUploadFile(const std::string& Host, const std::string& Port, const std::string& Directory,
                   const std::string& RemoteName, const std::string& LocalFile, const std::string& User,
                   const std::string& Password);
