#pragma once

#include <QString>

namespace tamsel {

// Quick search on a list: the typed text is trimmed and upper-cased; with the setting Exact "精确匹配" a
// field must begin with it, otherwise contain it. It is compared as a value, whatever characters it holds.
class QuickSearch {
  public:
    QuickSearch(const QString& typed, const QString& exactSetting)
        : key_(typed.trimmed().toUpper()), exact_(exactSetting == QStringLiteral("精确匹配")) {}
    // An empty text removes every narrowing.
    bool empty() const { return key_.isEmpty(); }
    bool matches(const QString& field) const {
        const QString f = field.toUpper();
        return exact_ ? f.startsWith(key_) : f.contains(key_);
    }

  private:
    QString key_;
    bool exact_;
};

}  // namespace tamsel
