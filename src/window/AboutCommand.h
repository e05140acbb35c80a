#pragma once
#include <functional>
#include <string>

class TfrmMain;

// Connects the Help menu's About command (actHelpAbout) of the main window and switches it on:
// it shows the about box modally, owned by the window, and frees it. UpdateAddress gives the
// settings' update address when the box opens; without it the default address is used.
void ConnectHelpAbout(TfrmMain& Main, std::function<std::string()> UpdateAddress = {});

// The command itself.
void actHelpAboutExecute(TfrmMain& Main, const std::string& UpdateAddress);
