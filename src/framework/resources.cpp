/*
 * Registers the two resource collections once per run, however often initResources() is called.
 */
#include "framework/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside tamsel.
static void registerFrameworkResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(look);
}

namespace tamsel {

void initResources() {
    static const bool done = (registerFrameworkResources(), true);
    (void)done;
}

}  // namespace tamsel
