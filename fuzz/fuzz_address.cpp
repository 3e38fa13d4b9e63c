// The stored target address of any text, as the program reads it at
// start-up: the value of key IP of group config in an INI file
// (IniFile::readValue), made canonical by AllData::canonicalAddress, and the
// canonical address stored back (IniFile::writeValue).
//
// Input: the bytes after "IP=" on the value's line of the file; the same
// bytes as UTF-8 are handed to canonicalAddress as well, as they are.
//
// canonicalAddress must accept exactly four parts separated by ".", each of
// one to three digits 0-9 with a value of at most 255, and give their values
// in decimal, joined by "."; it must give the empty text for every other
// text. What it gives it must give again for itself. The canonical address
// of a stored value, written back, must read back as itself.

#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "share/alldata.h"
#include "share/inifile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString Key = QStringLiteral("IP");

// The canonical form of text by the rule above; empty when refused.
QString byRule(const QString &text)
{
    static const QRegularExpression address(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})")));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch())
        return QString();
    QStringList values;
    for (int part = 1; part <= 4; ++part) {
        const int value = match.captured(part).toInt();
        if (value > 255)
            return QString();
        values.append(QString::number(value));
    }
    return values.join(QLatin1Char('.'));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text.left(40) + (text.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

void expectCanonical(const QString &text, const QString &what)
{
    const QString canonical = Fuzz::underTest([&] { return AllData::canonicalAddress(text); });
    const QString expected = byRule(text);
    if (canonical != expected)
        Fuzz::fail(
            QStringLiteral("%1 %2 made %3, not %4").arg(what, quoted(text), quoted(canonical), quoted(expected)));
    const QString again = Fuzz::underTest([&] { return AllData::canonicalAddress(canonical); });
    if (again != canonical)
        Fuzz::fail(QStringLiteral("canonical address %1 made %2").arg(quoted(canonical), quoted(again)));
}

// A file of its own for each input: the INI reader keeps what it read of a
// file and might not see a rewrite within the same instant.
QString nextIniPath()
{
    static QTemporaryDir dir;
    static int count = 0;
    if (!dir.isValid())
        Fuzz::fail(QStringLiteral("no temporary directory"));
    return dir.filePath(QStringLiteral("user-%1.ini").arg(++count));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    expectCanonical(QString::fromUtf8(bytes), QStringLiteral("text"));

    const QString path = nextIniPath();
    QFile file(path);
    const QByteArray contents = "[config]\n" + Key.toLatin1() + '=' + bytes + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        Fuzz::fail(QStringLiteral("cannot write %1").arg(path));
    file.close();

    QString stored;
    if (!Fuzz::underTest([&] { return IniFile::readValue(path, Key, stored); }))
        Fuzz::fail(QStringLiteral("the stored address was not read"));
    expectCanonical(stored, QStringLiteral("stored value"));
    const QString canonical = AllData::canonicalAddress(stored);
    if (!canonical.isEmpty()) {
        QString back;
        const bool written = Fuzz::underTest(
            [&] { return IniFile::writeValue(path, Key, canonical) && IniFile::readValue(path, Key, back); });
        if (!written || back != canonical)
            Fuzz::fail(
                QStringLiteral("canonical address %1 stored read back as %2").arg(quoted(canonical), quoted(back)));
    }
    QFile::remove(path);
    return 0;
}
