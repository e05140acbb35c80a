#pragma once
// The windows behind the seams of the layers below: the real modal windows of platform/Modal.h
// (file, folder, colour and font choosers, QDialog::exec) and the message boxes that show the
// core's messages (core/UserMessages.h). The program and the test programs call this once at start.
void InstallWindowSeams();

