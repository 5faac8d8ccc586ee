#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tamsel::controls {

// The skin pictures of the grid header overlay: 27 uncompressed 24-bit bitmaps and 2 masks, written into the
// picture folder whenever one is missing, so that an installation needs to bring none of them. A file that is
// there already is never read or rewritten, so an edited picture stays in use.
class Images {
  public:
    // Writes the missing pictures into the folder (ending with a separator) as it is made.
    explicit Images(QString folder);

    QString picPath;
    // Once the pictures exist or have been written; a picture that cannot be written is not reported.
    bool ready = false;

    bool chkpics();
    bool genpicGroup();
    bool genpicNorm();
    bool genpicOver();
    bool genpicPush();

    // The file names of the pictures and masks, in the order they are written.
    static QStringList fileNames();
    // The exact contents of one of them; empty for a name that is none of them.
    static QByteArray fileContents(const QString& name);

  private:
    bool generate(const QStringList& files);
};

// The overlay's other files, each written only when missing: the resizers' cursor, the empty marker and the
// plain buttons' hover picture.
void writeOverlayFiles(const QString& picPath, const QString& emptyMarker);
QByteArray resizeCursorFile();
QByteArray emptyMarkerFile();
// The translucent light-blue picture of the drag shadow, held in memory.
QImage dragShadowImage();

}  // namespace tamsel::controls
