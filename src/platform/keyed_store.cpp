/*
 * Keeps sections of key and value pairs in memory, loaded once by the constructor and written back
 * whole by sync. iniset chooses the section that later reads and writes use. iniwrite only changes
 * memory and marks it pending; the file changes at sync, which the destructor also calls.
 */
#include "platform/keyed_store.h"

#include "platform/whole_file.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A value that would not read back as it stands goes in quotes, with \ " and line ends escaped.
QString quoted(const QString& value) {
    // The reader splits at line ends and trims values, so these cases need quotes. A backslash
    // alone does not: C:\temp is written unchanged, because escapes are undone only inside quotes.
    const bool plain = value.trimmed() == value && !value.startsWith(u'"') && !value.contains(u'\n') &&
                       !value.contains(u'\r');
    if (plain) return value;
    QString out = u"\""_s;
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else
            out += c;
    }
    return out + u'"';
}

QString unquoted(QStringView value) {
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) return value.toString();
    QString out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        QChar c = value[i];
        // The bound keeps the closing quote from being taken as an escaped character; a backslash
        // right before it stays a backslash.
        if (c == u'\\' && i + 2 < value.size()) {
            c = value[++i];
            c = c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c;
        }
        out += c;
    }
    return out;
}

}  // namespace

KeyedStore::KeyedStore(const QString& path) : path_(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    // Entries are gathered here and handed over only after the last line, so a file rejected
    // halfway leaves the store empty, not half filled.
    QMap<QString, QMap<QString, QString>> read;
    QString section;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.sliced(1, line.size() - 2).trimmed().toString();
            continue;
        }
        // Only the first "=" separates, so a=b=c gives key a with value b=c.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) return;  // no store of ours
        read[section][line.first(equals).trimmed().toString()] = unquoted(line.sliced(equals + 1).trimmed());
    }
    sections_ = std::move(read);
}

KeyedStore::~KeyedStore() {
    (void)sync();
}

void KeyedStore::iniset(const QString& section) {
    section_ = section;
}

QString KeyedStore::iniread(const QString& key, const QString& defaultValue) const {
    const auto section = sections_.constFind(section_);
    if (section == sections_.cend()) return defaultValue;
    const auto entry = section->constFind(key);
    return entry == section->cend() ? defaultValue : *entry;
}

void KeyedStore::iniwrite(const QString& key, const QString& value) {
    QString& entry = sections_[section_][key];
    // The lookup above creates a missing entry as a null string, which equals "". The isNull test
    // lets a first write of "" still be recorded.
    if (entry == value && !entry.isNull()) return;
    entry = value.isNull() ? u""_s : value;
    pending_ = true;
}

Result<void> KeyedStore::sync() {
    if (!pending_) return {};
    QString text;
    for (auto section = sections_.cbegin(); section != sections_.cend(); ++section) {
        text += u'[' + section.key() + u"]\n"_s;
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry)
            text += entry.key() + u'=' + quoted(*entry) + u'\n';
        text += u'\n';
    }
    if (auto written = writeWholeFile(path_, text.toUtf8()); !written) return written;
    // Cleared only after a successful write, so a failed one is tried again at the next sync.
    pending_ = false;
    return {};
}

}  // namespace tamsel
