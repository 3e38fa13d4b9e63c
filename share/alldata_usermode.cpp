/*
 * Saves the mixer's channel rows, DCA groups, links and output volume limits as one byte image and
 * restores them from it. Both directions rely on the same offsets, so the order of appends in the
 * save must match them. A load checks header and length before it changes a table, so a refused
 * image leaves the state as it was.
 */
#include "share/alldata.h"
#include "share/logging.h"

#include <algorithm>
#include <cstring>

// A user-mode file: header 0A 02 mode, the channel rows and DCA groups raw,
// then the link entries and the maximum volumes of AUX1-AUX6 and MAIN.

namespace {
constexpr int kHeaderSize = 3;
constexpr int kRecordsSize = AllData::ChannelRows * int(sizeof(ChannelData));
constexpr int kDcaSize = AllData::DcaGroups * int(sizeof(DcaData));
constexpr int kLinks = 6;
// ChannelNumber of the first AUX output; seven entries from here are 11 to 17, the last being
// MAIN.
constexpr int kFirstMaxVolume = 11;
constexpr int kMaxVolumes = 7;

constexpr int kRecordsAt = kHeaderSize;
constexpr int kDcaAt = kRecordsAt + kRecordsSize;
constexpr int kLinksAt = kDcaAt + kDcaSize;
constexpr int kMaxVolumesAt = kLinksAt + kLinks;

static_assert(kMaxVolumesAt + kMaxVolumes == AllData::UserModeSize, "user-mode image size");

QByteArray header(int mode)
{
    QByteArray h = QByteArrayLiteral("\x0A\x02");
    h += static_cast<char>(mode & 0xFF);
    return h;
}
}

QByteArray AllData::saveUserMode(int mode)
{
    QByteArray image = header(mode);
    image.reserve(UserModeSize);
    image.append(reinterpret_cast<const char *>(AllChData), kRecordsSize);
    image.append(reinterpret_cast<const char *>(AllDcaData), kDcaSize);
    // Entries shrink to their low byte and are read back unsigned: a stored -1 goes out as FF and
    // is read as 255.
    for (int n = 0; n < kLinks; ++n)
        image += static_cast<char>(LinkPartner[n] & 0xFF);
    for (int n = 0; n < kMaxVolumes; ++n)
        image += static_cast<char>(MaxVolume[kFirstMaxVolume + n] & 0xFF);
    return image;
}

bool AllData::loadUserMode(int mode, const QByteArray &image)
{
    if (!image.startsWith(header(mode))) {
        qCWarning(lcStore) << "user-mode image refused: header" << image.left(kHeaderSize).toHex(' ')
                   << "for mode" << mode;
        return false;
    }
    if (image.size() < kMaxVolumesAt) {
        qCWarning(lcStore) << "user-mode image refused:" << image.size() << "bytes, at least"
                   << kMaxVolumesAt << "needed";
        return false;
    }
    const auto *bytes = reinterpret_cast<const quint8 *>(image.constData());
    int links[kLinks];
    std::copy(bytes + kLinksAt, bytes + kLinksAt + kLinks, links);
    // Works on the local copy, before the tables are touched.
    checkLinkPairs(links);

    std::memcpy(AllChData, bytes + kRecordsAt, kRecordsSize);
    std::memcpy(AllDcaData, bytes + kDcaAt, kDcaSize);
    std::copy(links, links + kLinks, LinkPartner);
    // An image that ends after the links is still accepted; the current maximum volumes then stay
    // in force.
    if (image.size() >= kMaxVolumesAt + kMaxVolumes)
        std::copy(bytes + kMaxVolumesAt, bytes + kMaxVolumesAt + kMaxVolumes, MaxVolume + kFirstMaxVolume);
    return true;
}
