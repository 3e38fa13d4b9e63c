#ifndef LINKSTATE_H
#define LINKSTATE_H

#include <QString>

class QWidget;

// The link to the mixer as the actions see it: connected while
// AllData::DeviceAddress names a mixer.
class LinkState
{
public:
    LinkState() = delete;

    static bool connected();
    // Connected, and over the network: the link runs to the address the
    // last network attempt asked. An empty address never counts.
    static bool overNetwork();
    // True while connected; otherwise shows the box "网络未连接!" titled
    // title and gives false.
    static bool connectedOrRefuse(QWidget *parent, const QString &title);
};

#endif
