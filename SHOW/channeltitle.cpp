#include "SHOW/channeltitle.h"

#include "share/alldata.h"

#include <QCoreApplication>

QString channelTitle(const ChannelTitleRule &rule, quint8 type, quint8 index)
{
    auto tr = [&rule](const char *text) { return QCoreApplication::translate(rule.context, text); };
    QString name;
    if (type == DIG && rule.digital[0]) {
        name = tr(rule.digital[index == 0 ? 0 : 1]);
    } else if (type == ST && rule.stereo) {
        return tr(rule.stereo);
    } else {
        name = AllData::channelTypeName(type);
        if (type != MAIN || rule.mainNumbered)
            name += QString::number(type == CH ? index + 3 : index + 1);
    }
    return tr(rule.prefix) + name + tr(rule.suffix);
}
