/*
 * Answers each question from AllData's address strings at the moment of the call and keeps no
 * state of its own.
 */
#include "share/linkstate.h"

#include "share/alldata.h"

#include <QCoreApplication>
#include <QMessageBox>

bool LinkState::connected()
{
    return !AllData::DeviceAddress.isEmpty();
}

bool LinkState::overNetwork()
{
    // Two empty addresses are equal too, so connected() has to hold as well.
    return connected() && AllData::NetworkAddress == AllData::DeviceAddress;
}

bool LinkState::connectedOrRefuse(QWidget *parent, const QString &title)
{
    if (connected())
        return true;
    QMessageBox::information(parent, title, QCoreApplication::translate("LinkState", "网络未连接!"));
    return false;
}
