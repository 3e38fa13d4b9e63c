#ifndef LINKFIELDS_H
#define LINKFIELDS_H

#include "share/alldata.h"

#include <QVector>

#include <cstddef>

// The fields that a change of a linked input carries over to its partner,
// by op. Ops without a row are not mirrored.
class LinkFields
{
public:
    LinkFields() = delete;

    // Whether a message of this op is mirrored to the partner (sent and shown
    // for it), also when its value selects no field.
    static bool mirrors(qint16 op);

    // Copies the fields that msg changed from source onto partner.
    static void copy(const MessageCtl &msg, const ChannelData &source, ChannelData *partner);

    // The bytes of a record that one mirrored field holds: a field, or one
    // EQ band's entry of a banded field.
    struct Span {
        std::size_t offset;
        std::size_t size;
    };
    // The spans of every mirrored field, each band apart.
    static QVector<Span> spans();
};

#endif
