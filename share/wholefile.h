#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QByteArray>
#include <QString>

// A file that is replaced as a whole or not at all: a write that fails at any
// step (the disk full, the file-size limit reached, the folder gone) leaves
// the old file as it was. Only a regular file or nothing at all is replaced.
class WholeFile
{
public:
    WholeFile() = delete;

    // Whether path names a regular file (a link: its target) or nothing at
    // all. A pipe, a device, a socket, a folder, a link that leads nowhere
    // and a loop of links are neither.
    static bool isFileOrNone(const QString &path);
    // Replaces the file at path (a link: its target) with bytes; true once
    // every byte is written and the file is in place. What is no regular
    // file is left as it is (false): a pipe or a device would be renamed
    // over, and a link that leads nowhere would make a file elsewhere. On
    // failure error, when given, says why.
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};

#endif
