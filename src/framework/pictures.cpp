/*
 * Turns a plain picture name into a coloured icon. A table read from the resources leads from the
 * name to an SVG file, whose currentColor is replaced by the wanted colour, and an icon engine
 * renders that text anew for each size. An unknown name gives a null icon.
 */
#include "framework/pictures.h"

#include "framework/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Filled on the first call and kept until the program ends. A line counts only with exactly two
// words, the name and the file's base name; of a repeated name the last line wins. If the list
// cannot be opened the table stays empty and no name is known.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> names = [] {
        initResources();
        QHash<QString, QString> out;
        QFile file(u":/tamsel/pictures.txt"_s);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
                const QString t = line.trimmed();
                if (t.isEmpty() || t.startsWith(u'#')) continue;
                const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
                if (parts.size() == 2) out.insert(parts[0], parts[1]);
            }
        }
        return out;
    }();
    return names;
}

QByteArray svgFor(const QString& name, QColor color) {
    QFile file(u":/tamsel/icons/"_s + table().value(name) + u".svg"_s);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // QColor::name() gives #rrggbb, so kBlue goes in as #2458b3 and any alpha is lost.
    svg.replace("currentColor", color.name().toLatin1());
    return svg;
}

// Draws the vector at whatever size and device pixel ratio it is asked for.
class SvgEngine : public QIconEngine {
  public:
    explicit SvgEngine(QByteArray svg) : svg_(std::move(svg)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QSvgRenderer renderer(svg_);
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        // The picture fills the largest centred square: in a rect 40 wide and 16 high, side is 16
        // and it starts 12 from the left.
        const int side = std::min(rect.width(), rect.height());
        renderer.render(painter, QRectF(rect.x() + (rect.width() - side) / 2.0,
                                        rect.y() + (rect.height() - side) / 2.0, side, side));
        painter->setOpacity(1.0);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new QPixmap has undefined content, so it is cleared before the vector is drawn over
        // it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new SvgEngine(svg_); }

  private:
    QByteArray svg_;
};

}  // namespace

bool hasPicture(const QString& name) {
    return table().contains(name);
}

QIcon picture(const QString& name, QColor color) {
    if (!hasPicture(name)) return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new SvgEngine(svgFor(name, color)));
}

QPixmap picturePixmap(const QString& name, int size, QColor color) {
    // Without an application object there is no ratio to ask for, so 1.0 stands in.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm = picture(name, color).pixmap(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    return pm;
}

}  // namespace tamsel
