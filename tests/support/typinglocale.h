#ifndef TYPINGLOCALE_H
#define TYPINGLOCALE_H

#include <QLocale>
#include <QStringList>

// The locales in which a number entry must read typed text alike; each has
// the comma as its group separator. A test row names one, or none to keep
// the locale the test runs in.
namespace TypingLocale {

inline QStringList names()
{
    return {QStringLiteral("C"), QStringLiteral("zh_CN"), QStringLiteral("en_US")};
}

// The default locale of the windows made while it lives; the one before
// comes back afterwards.
class Default
{
public:
    explicit Default(const QString &name)
        : m_before(QLocale())
    {
        if (!name.isEmpty())
            QLocale::setDefault(QLocale(name));
    }
    ~Default() { QLocale::setDefault(m_before); }
    Default(const Default &) = delete;
    Default &operator=(const Default &) = delete;

private:
    QLocale m_before;
};

} // namespace TypingLocale

#endif
