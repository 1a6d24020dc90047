#include "sound/clipfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QDir findClipFolder(const QString& programFolder, const QStringList& dataFolders)
{
    // One clip stands for all: a folder that holds the drum holds the rest.
    const QString marker = QStringLiteral("Bombo.wav");
    const QDir beside(programFolder);
    QStringList candidates{beside.absolutePath(),
                           beside.absoluteFilePath(QStringLiteral("../../share/games/bolicanto"))};
    for (const QString& data : dataFolders)
        candidates << QDir(data).absoluteFilePath(QStringLiteral("games/bolicanto"));
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).absoluteFilePath(marker)))
            return QDir(QDir::cleanPath(folder));
    // None: the program stays silent, as with any missing clip.
    return beside;
}

QDir defaultClipFolder()
{
    return findClipFolder(QCoreApplication::applicationDirPath(),
                          QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}
