#pragma once
// The program's command line and its text streams as the system hands them over. On Windows the
// arguments come in UTF-16 whatever the code page, and the program built for the desktop (which
// has no console of its own) writes its answers to the console it was started from; elsewhere the
// arguments are the locale's bytes and the streams are there already.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorek {

// The arguments, the program's name first.
QStringList ProgramArguments(int argc, char** argv);

// Before anything is written without a window: where standard output and standard error lead
// nowhere (the desktop program started from a console), they are joined to the console of the
// process that started it, when it has one. Standard streams that lead to a file or a pipe stay
// as they are.
void UseParentConsole();

// The bytes of a text for standard output and standard error: UTF-8 on Windows, where a console
// is written in UTF-16 and a file or a pipe gets the same bytes as on any system; the locale's
// bytes elsewhere.
QByteArray StreamBytes(const QString& text);

} // namespace vorek
