/*
 * Composes a tool window's title from the rule's translated texts and the channel's name out of
 * ChannelTraits; a stereo line input may get one whole title instead.
 */
#include "SHOW/channeltitle.h"

#include "share/alldata.h"

#include <QCoreApplication>

QString channelTitle(const ChannelTitleRule &rule, quint8 type, quint8 index)
{
    auto tr = [&rule](const char *text) { return QCoreApplication::translate(rule.context, text); };
    if (type == ST && rule.stereo)
        return tr(rule.stereo);
    const ChannelTraits *traits = ChannelTraits::of(type);
    QString name;
    // A type without traits leaves just prefix and suffix.
    if (!traits)
        name = QString();
    else if (type == DIG && rule.namedDigital)
        name = traits->channelName(index);
    else if (type == MAIN && !rule.mainNumbered)
        name = traits->typeName();
    else
        name = traits->numberedName(index);
    return tr(rule.prefix) + name + tr(rule.suffix);
}
