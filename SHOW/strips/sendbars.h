#ifndef SENDBARS_H
#define SENDBARS_H

#include "share/alldata.h"

#include <array>
#include <initializer_list>

class QProgressBar;

// The send bars of a strip, numbered by the destination they send to: 9 and
// 10 the effect processors, 11 to 16 the aux outputs, 22 the OTG output (a
// strip may give other numbers to bars of its own, below 23). A number
// without a bar shows nothing.
class SendBars
{
public:
    static constexpr int FirstFxBar = 9;
    static constexpr int FirstAuxBar = 11;
    static constexpr int OtgBar = 22;

    // Gives the bars the numbers first, first + 1, ...
    void setBars(int first, std::initializer_list<QProgressBar *> bars);

    void showLevel(int number, int value) const;
    // Pre/post colour of an aux send bar (11 to 16).
    void showMode(int number, int value) const;

    // Every effect, aux and OTG send of a record, with the aux colours.
    void showRecord(const ChannelData &record) const;
    // Ops 14 (OTG send, destination type 15 only), 36, 37 and 38 refresh the
    // bar of the message's destination; a destination outside the sends of
    // the op is reported and ignored. False for every other op.
    bool handleSendOp(const MessageCtl &msg, const ChannelData &record) const;

private:
    QProgressBar *bar(int number) const;

    std::array<QProgressBar *, 23> m_bars{};
};

#endif
