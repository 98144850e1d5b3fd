/*
 * Draws the suite's program icons with QPainter from designs laid out on a 32-unit canvas, so each
 * can be drawn at any pixel size. A design's tile and symbol go through Draw to a transparent
 * image; ProgramIconImages draws one image per size in kIconSizes, and KeepProgramIcon turns them
 * into pixmaps of a QIcon kept per position. ProgramIcon returns the kept icon, drawing it first
 * when none is kept yet. The kept icons are cleared by a routine registered to run when the
 * application object is destroyed.
 */
#include "app/ProgramIcons.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>

namespace {
// The background colours the rounded tile drawn under every design; draw then paints the symbol
// with the painter already scaled to the target size.
struct IconDesign {
    QColor background;
    std::function<void(QPainter&)> draw; // on a 32 x 32 canvas
};

// The tile is inset by 1.5 so its 1.5-wide outline stays on the canvas: its edge reaches 1.5 + 29
// + 0.75 = 31.25, inside 32.
void Rounded(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
}

// A database drum: the suite's run databases.
void Drum(QPainter& p, const QRectF& r) {
    // Order matters: body, bottom ellipse, then a penless strip repainting the bottom ellipse's
    // upper half so only its front arc shows, and the lid ellipse last over the body; a 20-tall
    // drum gets a 5-tall lid.
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(230, 230, 210));
    const double lid = r.height() / 4;
    p.drawRect(QRectF(r.left(), r.top() + lid / 2, r.width(), r.height() - lid));
    p.drawEllipse(QRectF(r.left(), r.bottom() - lid, r.width(), lid));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(r.left() + 0.6, r.bottom() - lid, r.width() - 1.2, lid / 2));
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), lid));
}

// Built on the first call and kept for the run; entry i is drawn for position i + 1.
const std::array<IconDesign, kProgramIconCount>& Designs() {
    static const std::array<IconDesign, kProgramIconCount> designs = {{
        // 1 the acquisition program: an electron beam striking a sample.
        {QColor(30, 70, 150),
         [](QPainter& p) {
             p.setPen(QPen(QColor(255, 230, 80), 3));
             p.drawLine(QPointF(16, 5), QPointF(16, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(6, 21, 20, 6));
             p.setPen(QPen(QColor(255, 120, 60), 1.5));
             p.drawLine(QPointF(16, 21), QPointF(8, 13));
             p.drawLine(QPointF(16, 21), QPointF(24, 13));
         }},
        // 2 the off-line analysis program: a spectrum peak.
        {QColor(20, 120, 90),
         [](QPainter& p) {
             QPainterPath peak;
             peak.moveTo(5, 25);
             peak.cubicTo(12, 25, 13, 6, 16, 6);
             peak.cubicTo(19, 6, 20, 25, 27, 25);
             p.setPen(QPen(Qt::white, 2.2));
             p.setBrush(Qt::NoBrush);
             p.drawPath(peak);
         }},
        // 3 the standards program: a mount of standard grains.
        {QColor(140, 60, 30),
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(210, 210, 210));
             p.drawEllipse(QRectF(5, 5, 22, 22));
             p.setBrush(QColor(90, 90, 200));
             for (const QPointF& c :
                  {QPointF(12, 12), QPointF(20, 12), QPointF(12, 20), QPointF(20, 20)}) {
                 p.drawEllipse(c, 2.6, 2.6);
             }
         }},
        // 4 the matrix correction program: a Greek sum.
        {QColor(110, 40, 120),
         [](QPainter& p) {
             QPainterPath sigma;
             sigma.moveTo(23, 7);
             sigma.lineTo(9, 7);
             sigma.lineTo(17, 16);
             sigma.lineTo(9, 25);
             sigma.lineTo(23, 25);
             p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
             p.setBrush(Qt::NoBrush);
             p.drawPath(sigma);
         }},
        // 5 the imaging program: a grey-scale picture.
        {QColor(60, 60, 60),
         [](QPainter& p) {
             for (int row = 0; row < 4; ++row) {
                 for (int col = 0; col < 4; ++col) {
                     // Adding col * 5 adds a multiple of 5, so the shade depends on the row alone:
                     // rows 0 to 3 give 60, 195, 105 and 240.
                     const int grey = 60 + 45 * ((row * 3 + col * 5) % 5);
                     p.fillRect(QRectF(7 + col * 4.5, 7 + row * 4.5, 4.5, 4.5),
                                QColor(grey, grey, grey));
                 }
             }
         }},
        // 6 the project program: stacked sheets.
        {QColor(170, 120, 20),
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             for (int i = 0; i < 3; ++i) {
                 // Each sheet lies 3 units lower and further right and is drawn over the one
                 // before; its blue falls 255, 225, 195.
                 p.setBrush(QColor(255, 255, 255 - 30 * i));
                 p.drawRect(QRectF(7 + 3 * i, 6 + 3 * i, 13, 16));
             }
         }},
        // 7 the utilities, this search program among them: a magnifying
        // glass over a run database.
        {QColor(40, 110, 170),
         [](QPainter& p) {
             // The lens comes last, over the drum and the handle; its fill has alpha 170, so the
             // drum shows through.
             Drum(p, QRectF(5, 5, 15, 20));
             p.setPen(QPen(QColor(60, 40, 20), 3.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(22, 22), QPointF(28, 28));
             p.setPen(QPen(QColor(20, 20, 20), 2));
             p.setBrush(QColor(200, 235, 255, 170));
             p.drawEllipse(QPointF(18, 18), 6, 6);
         }},
        // 8 the configuration program: a gear.
        {QColor(90, 100, 110),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(230, 230, 230));
             // Each tooth is drawn at the top, then the painter turns 45 degrees; eight turns make
             // 360, leaving the rotation where it began before the hub and its hole in the tile
             // colour.
             p.translate(16, 16);
             for (int i = 0; i < 8; ++i) {
                 p.drawRect(QRectF(-2, -11, 4, 6));
                 p.rotate(45);
             }
             p.drawEllipse(QPointF(0, 0), 7.5, 7.5);
             p.setBrush(QColor(90, 100, 110));
             p.drawEllipse(QPointF(0, 0), 3, 3);
         }},
    }};
    return designs;
}

// Scaling by size / 32 lets every design fill any size: 48 pixels scale by 1.5. The transparent
// fill leaves the corners outside the rounded tile clear, and the painter ends before the image is
// returned.
QImage Draw(const IconDesign& design, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    Rounded(painter, design.background);
    design.draw(painter);
    painter.end();
    return image;
}
} // namespace

const QStringList& SuiteProgramNames() {
    static const QStringList names = {
        QStringLiteral("Zelmarin"), QStringLiteral("Kelvoran"), QStringLiteral("Trumel"),
        QStringLiteral("Pavond"),   QStringLiteral("Drexal"),   QStringLiteral("Orvane"),
        QStringLiteral("Utility"),  QStringLiteral("Tiverel"),
    };
    return names;
}

QImage ProgramIconImage(int position, int size) {
    // Positions outside 1 to kProgramIconCount, and sizes below one pixel, give a null image.
    if (position < 1 || position > kProgramIconCount || size < 1) {
        return {};
    }
    return Draw(Designs()[static_cast<std::size_t>(position - 1)], size);
}

namespace {
// One drawing per size goes into each icon, eight in all.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 96, 128, 256};

// Declared ahead because KeptIcons registers it while it in turn calls KeptIcons.
void ForgetIcons();

// The icons made so far, by position; used on the window thread only. Their
// pixmaps go with the application.
std::array<QIcon, kProgramIconCount>& KeptIcons() {
    static std::array<QIcon, kProgramIconCount> icons;
    // The static's initialiser runs once, on the first call, so the routine is registered exactly
    // once; Qt runs post routines when the application object is destroyed.
    static const bool forgotten = (qAddPostRoutine(&ForgetIcons), true);
    (void)forgotten;
    return icons;
}

void ForgetIcons() {
    // Empty icons release the pixmaps; a later ProgramIcon call would draw the icon again.
    KeptIcons().fill(QIcon());
}
} // namespace

std::vector<QImage> ProgramIconImages(int position) {
    std::vector<QImage> images;
    if (position < 1 || position > kProgramIconCount) {
        return images;
    }
    for (int size : kIconSizes) {
        images.push_back(ProgramIconImage(position, size));
    }
    return images;
}

void KeepProgramIcon(int position, const std::vector<QImage>& images) {
    if (position < 1 || position > kProgramIconCount) {
        return;
    }
    QIcon& kept = KeptIcons()[static_cast<std::size_t>(position - 1)];
    // The first icon kept for a position stays; images passed later are ignored.
    if (!kept.isNull()) {
        return;
    }
    QIcon icon;
    for (const QImage& image : images) {
        // QIcon chooses among these pixmaps by the size it is asked to show.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    kept = icon;
}

QIcon ProgramIcon(int position) {
    if (position < 1 || position > kProgramIconCount) {
        return {};
    }
    const QIcon& kept = KeptIcons()[static_cast<std::size_t>(position - 1)];
    // kept refers to the slot in the kept array, so after KeepProgramIcon fills it the newly made
    // icon is returned.
    if (kept.isNull()) {
        KeepProgramIcon(position, ProgramIconImages(position));
    }
    return kept;
}
