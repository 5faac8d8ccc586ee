#pragma once

#include "platform/result.h"

#include <QString>

#include <vector>

namespace tamsel {

// A module: a main-screen entry and what operators are granted.
struct ModelRow {
    int modelId = 0;
    QString modelName;
    QString modelCmd;
};

// A printable template.
struct ReportRow {
    QString reportName;
    QString reportMemo;
    QString reportFile;
};

// The two read-only tables that come with the installation, kept as tab-separated UTF-8 text files whose
// first line names the columns.
class LocalTables {
  public:
    Result<void> open(const QString& programFolder);

    const std::vector<ModelRow>& model() const { return model_; }
    const std::vector<ReportRow>& reportList() const { return reportList_; }
    // The first module whose trimmed name equals the text exactly.
    const ModelRow* findModel(const QString& name) const;

  private:
    std::vector<ModelRow> model_;
    std::vector<ReportRow> reportList_;
};

}  // namespace tamsel
