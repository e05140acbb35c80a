#pragma once
#include <string>

// Fetches URL (http or https; redirections followed, certificates verified) into FileName, which
// is replaced. Only a final status 200 counts: any other status, a network or TLS error or a file
// that cannot be written shows the warning "Download Error!" with what went wrong and gives false.
// The file then stays as far as it was written (empty after a refused status).
bool DownloadFile(const std::string& URL, const std::string& FileName);
