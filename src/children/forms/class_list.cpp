/*
 * Supplies what the whole-class screens share: the class drop-down, the reading of its value, the
 * rows of one class and their columns. The class id travels as item data, with 0 standing for no
 * class throughout.
 */
#include "children/forms/class_list.h"

#include "framework/text_boxes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

XpComboBox* classChoice(AppContext& app, QWidget* parent, const QString& caption) {
    auto* box = new XpComboBox(parent);
    box->setAccessibleName(caption);
    box->addItem(QString(), 0);
    for (const ChildType& c : app.childType) box->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    box->setCurrentIndex(0);
    box->setMinimumWidth(160);
    return box;
}

int chosenClass(const QComboBox* box) {
    // With no current item the data is an invalid QVariant, which toInt turns into 0, the same
    // answer as the empty entry gives.
    return box->currentData().toInt();
}

std::vector<ClassListRow> childrenOfClass(const AppContext& app, int classId) {
    std::vector<ClassListRow> rows;
    // Compares the child's own class id exactly, and reads the children already held in memory.
    for (const Child& c : app.child)
        if (c.childTypeId == classId)
            rows.push_back({c.childSid, c.childName, c.childSex, c.childKey, false, c.childId});
    return rows;
}

std::vector<Column<ClassListRow>> classListColumns() {
    using C = Column<ClassListRow>;
    return {
        {u"学号"_s, 90, &ClassListRow::sid, C::ReadOnly},
        {u"姓名"_s, 90, &ClassListRow::name, C::ReadOnly},
        {u"性别"_s, 50, &ClassListRow::sex, C::ReadOnly},
        {u"身份证号"_s, 170, &ClassListRow::key, C::ReadOnly},
    };
}

}  // namespace tamsel
