#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tamsel::test {

// A real filesystem of a few megabytes, a tmpfs mounted for the test, that can be filled up: a full disk as
// the office meets it, where a write stops short and the next one fails. Mounting needs root, as CI has.
class SmallDisk {
  public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why there is no disk, for the skip.
    const QString& whyNot() const { return whyNot_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    qint64 available() const;
    // Fills the disk until no more than `bytes` are left.
    void leave(qint64 bytes);
    // Takes the filling away again.
    void makeRoom();
    // Mounts the disk again read-only, as a write-protected USB disk is.
    bool makeReadOnly();

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
    int fillers_ = 0;
};

}  // namespace tamsel::test

// Skips the test, saying why, where no small disk can be mounted.
#define TAMSEL_NEED_SMALL_DISK(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << (disk).whyNot().toStdString()
