#pragma once

// A fee list on a grid, as list screens hand it to the print dialog.

#include "framework/grid/xp_grid.h"
#include "support/fixture.h"

#include <QHeaderView>
#include <QWidget>

#include <memory>
#include <vector>

namespace tamsel::test {

struct FeeLine {
    QString name;
    Money amount;
    Money weight;
    DateTime paid;
    int id = 0;
};

inline Money yuan(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// Columns 0..4: 姓名 80 px, 金额 80 px total "99999.99", 重量 60 px quantity total, 日期 90 px, 编号 50 px.
class FeeGrid {
  public:
    explicit FeeGrid(AppContext& app, std::vector<FeeLine> lines, bool autototal = true)
        : rows(std::move(lines)) {
        grid = std::make_unique<XpGrid>(app, &form);
        grid->autosavesetting = false;
        grid->autototal = autototal;
        using C = Column<FeeLine>;
        grid->setColumns(std::vector<C>{
            {QStringLiteral("姓名"), 80, &FeeLine::name},
            {QStringLiteral("金额"), 80, &FeeLine::amount, C::Total, QStringLiteral("99999.99")},
            {QStringLiteral("重量"), 60, &FeeLine::weight, C::Total | C::Quantity},
            {QStringLiteral("日期"), 90, &FeeLine::paid},
            {QStringLiteral("编号"), 50, &FeeLine::id},
        });
        grid->setRows(rows);
        grid->horizontalHeader()->setStretchLastSection(false);
    }
    XpGrid& operator*() { return *grid; }
    XpGrid* operator->() { return grid.get(); }

    QWidget form;
    std::vector<FeeLine> rows;
    std::unique_ptr<XpGrid> grid;
};

// n children, each with a fee of 100.01 + i and a weight of 0.125.
inline std::vector<FeeLine> feeLines(int n) {
    std::vector<FeeLine> lines;
    lines.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        lines.push_back({QStringLiteral("宝宝%1").arg(i + 1), yuan("100.01") + Money::fromInt(i),
                         yuan("0.125"), DateTime::fromParts(2026, 3, 1 + i % 28), i + 1});
    return lines;
}

}  // namespace tamsel::test
