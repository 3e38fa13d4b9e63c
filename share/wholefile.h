#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QByteArray>
#include <QString>

// A file that is replaced as a whole or not at all: a write that fails at any
// step (the disk full, the file-size limit reached, the folder gone) leaves
// the old file as it was.
class WholeFile
{
public:
    WholeFile() = delete;

    // Replaces the file at path (a link: its target) with bytes; true once
    // every byte is written and the file is in place. On failure error, when
    // given, says why.
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};

#endif
