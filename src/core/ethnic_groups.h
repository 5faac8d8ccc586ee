#pragma once

#include <QStringList>

namespace tamsel {

// The ethnic groups offered wherever one is chosen, in their customary order.
const QStringList& ethnicGroups();

}  // namespace tamsel
