#ifndef PROGRAMSETUP_H
#define PROGRAMSETUP_H

#include "MAIN/mainwindow.h"
#include "MAIN/programlook.h"
#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "support/images.h"
#include "support/testenv.h"

#include <QApplication>
#include <QMetaType>

// What the entry point does before it makes the main window, plus the test
// rules: the link only talks to loopback, the mixer's port is mixerPort and
// the stored target address is 127.0.0.1.
inline bool prepareProgram(quint16 mixerPort)
{
    initImages();
    qRegisterMetaType<ComData>("ComData&");
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<MessageCtl>("MessageCtl");
    menuPointSize = static_cast<float>(QApplication::font().pointSizeF());
    ProgramLook::apply();
    LoopbackGuard::setEnabled(true);
    LinkSettings::setUdpPorts(0, mixerPort);
    return writeLoopbackIni();
}

#endif
