#include "support/small_disk.h"

#include <QByteArray>
#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace tamsel::test {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

qint64 freeBytes(const QString& path) {
    struct statvfs s {};
    if (statvfs(native(path).constData(), &s) != 0) return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

}  // namespace

SmallDisk::SmallDisk(int megabytes) {
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m,mode=0700";
    if (mount("tamsel-small-disk", native(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        why_ = QStringLiteral("cannot mount a tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) umount2(native(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::filePath(const QString& name) const {
    return dir_.filePath(name);
}

bool SmallDisk::fill(qint64 bytes) {
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::Append)) return false;
    const QByteArray block(4096, '\0');
    for (qint64 left = freeBytes(dir_.path()); left > bytes; left = freeBytes(dir_.path())) {
        const qint64 want = std::min<qint64>(left - bytes, block.size());
        if (want <= 0 || filler.write(block.constData(), want) != want || !filler.flush()) break;
    }
    filler.close();
    const qint64 left = freeBytes(dir_.path());
    return left >= 0 && left <= bytes;
}

bool SmallDisk::makeReadOnly() {
    return mounted_ &&
           mount(nullptr, native(dir_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallDisk::makeReadOnly(const QString& name) {
    const QByteArray file = native(filePath(name));
    return mounted_ && mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, file.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace tamsel::test
