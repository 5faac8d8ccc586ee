/*
 * Adapts the charging form to children who are not enrolled yet: it passes on no receipt id, marks
 * the payer as a new entrant and starts class and fee level from the settings.
 */
#include "fees/forms/charge_new_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A receipt id means nothing here: this form only ever starts a new receipt.
QVariantList callerOnly(const QVariantList& args) {
    // The caller keeps position 1, with an empty value in front: {17, caller} becomes {empty,
    // caller}, and {17} becomes an empty list.
    return args.size() > 1 ? QVariantList{QVariant(), args.value(1)} : QVariantList{};
}

}  // namespace

ChargeNewForm::ChargeNewForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : ChargeForm(app, parent, callerOnly(args), u"chargenew"_s, u"收费登记（新生入园）"_s,
                 Payer::NewEntrant) {
    titleBand()->setSubtitle(u"输入宝宝姓名就可直接先收费，以后再慢慢完善宝宝的其它资料"_s);
}

bool ChargeNewForm::init() {
    if (!ChargeForm::init()) return false;
    add->setObjectName(u"Add1"_s);
    // findData() gives -1 for an id the box does not hold, which leaves the box without a choice.
    childClass->setCurrentIndex(childClass->findData(qint64(app_.settings.childTypeNew.trimmed().toInt())));
    chargeLevel->setCurrentIndex(
        chargeLevel->findData(qint64(app_.settings.childChargeLevelNew.trimmed().toInt())));
    fillLevel();
    childName->setFocus();
    return true;
}

std::vector<QWidget*> ChargeNewForm::tabOrder() const {
    // The first field also stands last, closing the circle.
    return {childName, childClass, chargeLevel,   grid,         chargeCount, chargePrice, count,
            listMemo,  add,        arrearsSwitch, transArrears, save1,       printer,     newButton,
            transCode, transDate,  transMode,     transHandle,  transMemo,   childName};
}

}  // namespace tamsel
