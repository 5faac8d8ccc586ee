/*
 * Builds the common layout of the whole-class screens and keeps their list. A subclass adds its
 * class boxes from its own constructor and binds the grid to rows_; after that, showClass replaces
 * the rows and shownIds reads them back through the grid.
 */
#include "children/forms/class_list_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ClassListForm::ClassListForm(AppContext& app, QWidget* parent, const QString& module, const QString& title,
                             const QString& line, const QString& confirmCaption)
    : OperationForm(app, parent, module, title) {
    auto* intro = new XpLabel(line, this);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);
    body()->addWidget(intro);
    choices_ = new QHBoxLayout;
    choices_->setSpacing(8);
    body()->addLayout(choices_);
    grid_ = new XpGrid(app, this);
    grid_->setObjectName(u"Xpgrid1"_s);
    body()->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    confirm_ = new XpCommand(confirmCaption, u"ok"_s, this);
    confirm_->setAccessibleName(confirmCaption.trimmed());
    confirm_->setPrimary(true);
    leave_ = new XpCommand(u" 放弃退出"_s, u"exit"_s, this);
    leave_->setAccessibleName(u"放弃退出"_s);
    connect(leave_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(confirm_);
    buttons->addWidget(leave_);
    body()->addLayout(buttons);
    resize(640, 520);
}

bool ClassListForm::init() {
    // Has to wait for init: subclasses add their boxes after this constructor has finished, so an
    // order set there would miss them.
    tabInLayoutOrder();  // the class boxes come after the list and the buttons of the shell
    return OperationForm::init();
}

XpComboBox* ClassListForm::addClassChoice(const QString& caption) {
    auto* label = new XpLabel(caption, this);
    XpComboBox* box = classChoice(app_, this, caption);
    label->setBuddy(box);
    if (!firstChoice_) {
        firstChoice_ = box;
        box->setFocus();  // the screen starts at its first class box
    }
    choices_->addWidget(label);
    choices_->addWidget(box);
    return box;
}

void ClassListForm::showClass(int classId) {
    rows_ = classId ? childrenOfClass(app_, classId) : std::vector<ClassListRow>{};
    // The vector has just been replaced, so the grid must rebuild its view before it moves to the
    // first row.
    grid_->reload();
    grid_->goFirst();
}

std::vector<Id> ClassListForm::shownIds() const {
    std::vector<Id> ids;
    ids.reserve(size_t(grid_->shownCount()));
    // slotAt turns a displayed position into an index of rows_, which differ once the grid is
    // sorted. With three rows shown in reverse, position 0 gives slot 2, so rows_[2] supplies the
    // first id.
    for (int r = 0; r < grid_->shownCount(); ++r) ids.push_back(rows_[size_t(grid_->slotAt(r))].childId);
    return ids;
}

}  // namespace tamsel
