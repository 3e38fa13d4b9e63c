#ifndef RESETTABLES_H
#define RESETTABLES_H

#include "share/alldata.h"

namespace Fuzz {

// The same start for every input: the start values, no DCA member, no link,
// mode 0, charging off, effect slot 0, no copy targets and loopback
// addresses.
void resetTables(const Tables &tables);

} // namespace Fuzz

#endif
