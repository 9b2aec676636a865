#pragma once
// Start-up of the desktop program: the command line, the hand-off to a
// program already running, the main window, and the first document.

#include <QString>
#include <QStringList>

struct SStartOptions {
    bool newInstance = false; // --new-instance: run on its own, hand nothing over
    QString file;             // the matrix file to open ("" for File New)
    QString error;            // why the command line was refused ("" when it was not)
    QString answer;           // --help or --version: what to print instead of starting
};

// Reads the program's arguments (the program name first).
SStartOptions ParseStartOptions(const QStringList& arguments);

// Runs the desktop program; returns its exit status.
int RunDesktop(int argc, char** argv);
