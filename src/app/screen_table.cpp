#include "app/screen_table.h"

#include "core/procedures.h"
#include "framework/screen_registry.h"

using namespace Qt::StringLiterals;

namespace tamsel {

void registerScreens(ScreenRegistry& registry) {
    registry.addProcedure(u"ChargeMode"_s, [](AppContext& app, const QVariantList&) { chargeMode(app); });
}

}  // namespace tamsel
