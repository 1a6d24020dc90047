#pragma once

#include <QDir>
#include <QStringList>

// The folder that holds the program's clips: the executable's own folder when they are there
// (the build tree), else the installed data folder, share/games/bolicanto under the prefix the
// program was installed in, else the first "games/bolicanto" among the platform's standard
// data folders.
QDir defaultClipFolder();
// The same search from a given program folder and list of data folders.
QDir findClipFolder(const QString& programFolder, const QStringList& dataFolders);
