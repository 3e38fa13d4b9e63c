#include "share/channeltraits.h"

#include <QCoreApplication>

QString ChannelTraits::typeName() const
{
    return *name ? QCoreApplication::translate("AllData", name) : QString();
}

QString ChannelTraits::numberedName(quint8 index) const
{
    return typeName() + QString::number(firstOnScreen + (indexIgnored ? 0 : index));
}

QString ChannelTraits::channelName(quint8 index) const
{
    if (names[0])
        return QCoreApplication::translate("AllData", names[index == 0 ? 0 : 1]);
    return numberedName(index);
}
