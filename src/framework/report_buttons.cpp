/*
 * Builds the row at the end of the form's body and connects export and print to the grid. The two
 * buttons are returned so that the caller can adjust them; exit is neither returned nor connected
 * here.
 */
#include "framework/report_buttons.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/print/print_dialog.h"
#include "framework/to_excel.h"
#include "framework/xp_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tamsel {

std::pair<Excel*, Printer*> addReportButtons(ReportForm* form, XpGrid* grid, const QString& title,
                                             std::initializer_list<QWidget*> own) {
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : own) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* excel = new Excel(form);
    auto* printer = new Printer(form);
    buttons->addWidget(excel);
    buttons->addWidget(printer);
    buttons->addWidget(new Exit(form));
    form->body()->addLayout(buttons);
    AppContext& app = form->app();
    // The title is copied, but the context is held by reference and the grid by plain pointer, so
    // both must still exist whenever a button is clicked.
    QObject::connect(excel, &QPushButton::clicked, form, [&app, grid, title] { toExcel(app, *grid, title); });
    QObject::connect(printer, &QPushButton::clicked, form,
                     [&app, grid, title] { openPrint(app, *grid, title); });
    return {excel, printer};
}

}  // namespace tamsel
