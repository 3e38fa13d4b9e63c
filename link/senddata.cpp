#include "link/senddata.h"

QList<SendData> SendQueue;
QList<QByteArray> SendKeyList;
QMutex SendMutex;
