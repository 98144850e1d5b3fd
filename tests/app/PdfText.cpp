/*
 * Extracts the drawn text from a PDF file. Streams cuts every stream body out of the raw file and
 * inflates those marked FlateDecode. ReadCMap fills one code-to-character map from the ToUnicode
 * CMaps among them. PdfText then scans the remaining streams for hex strings shown with Tj and
 * maps each 4-digit code through that map. An unreadable file gives an empty string.
 */
#include "PdfText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

#include <vector>

namespace {
QByteArray Inflate(const QByteArray& deflated) {
    // qUncompress wants the expected size in front; it grows beyond it.
    QByteArray framed(4, '\0');
    // The size is only a guess: a 100-byte deflated stream is framed as 400.
    qToBigEndian<quint32>(static_cast<quint32>(deflated.size() * 4), framed.data());
    return qUncompress(framed + deflated);
}

std::vector<QByteArray> Streams(const QByteArray& pdf) {
    std::vector<QByteArray> streams;
    qsizetype from = 0;
    while (true) {
        const qsizetype keyword = pdf.indexOf("stream", from);
        if (keyword < 0) {
            break;
        }
        // The "stream" found at the end of "endstream" is skipped by resuming just past its six
        // letters.
        if (keyword >= 3 && pdf.mid(keyword - 3, 3) == "end") {
            from = keyword + 6;
            continue;
        }
        qsizetype body = keyword + 6;
        // The body starts after the line end that follows the keyword, either CRLF or a lone LF.
        if (pdf.mid(body, 2) == "\r\n") {
            body += 2;
        } else if (pdf.mid(body, 1) == "\n") {
            body += 1;
        }
        const qsizetype end = pdf.indexOf("endstream", body);
        // A stream with no "endstream" after it ends the scan and is left out.
        if (end < 0) {
            break;
        }
        // The filter is looked for only between the last "<<" before the keyword and the keyword
        // itself.
        const qsizetype dictionary = pdf.lastIndexOf("<<", keyword);
        QByteArray data = pdf.mid(body, end - body);
        if (dictionary >= 0 && pdf.mid(dictionary, keyword - dictionary).contains("FlateDecode")) {
            data = Inflate(data);
        }
        streams.push_back(data);
        // Resumes past the nine letters of "endstream".
        from = end + 9;
    }
    return streams;
}

uint Hex(const QByteArray& text) {
    // Text that is not valid hexadecimal gives 0.
    return text.toUInt(nullptr, 16);
}

void ReadCMap(const QString& cmap, QHash<uint, QString>& map) {
    // Matches <first> <last> followed either by an array of hex targets or by a single hex start
    // value.
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Only the first bfrange section and the first bfchar section are read.
    const qsizetype rangesAt = cmap.indexOf(QStringLiteral("beginbfrange"));
    const qsizetype charsAt = cmap.indexOf(QStringLiteral("beginbfchar"));
    if (rangesAt >= 0) {
        const QString ranges =
            cmap.mid(rangesAt, cmap.indexOf(QStringLiteral("endbfrange"), rangesAt) - rangesAt);
        for (const auto& m : range.globalMatch(ranges)) {
            const uint first = Hex(m.captured(1).toLatin1());
            const uint last = Hex(m.captured(2).toLatin1());
            const QString target = m.captured(3);
            // In the array form, the listed values go to consecutive codes from first, and last is
            // not consulted.
            if (target.startsWith(QLatin1Char('['))) {
                uint code = first;
                for (const auto& t : hex.globalMatch(target)) {
                    map[code++] = QChar(static_cast<char16_t>(Hex(t.captured(1).toLatin1())));
                }
            } else {
                // In the single form, the angle brackets are stripped and the value counts up:
                // <0003> <0005> <0041> maps codes 3, 4 and 5 to U+0041, U+0042 and U+0043.
                uint value = Hex(target.mid(1, target.size() - 2).toLatin1());
                for (uint code = first; code <= last; ++code) {
                    map[code] = QChar(static_cast<char16_t>(value++));
                }
            }
        }
    }
    // bfchar pairs are read after the ranges, so they overwrite range entries for the same code.
    if (charsAt >= 0) {
        static const QRegularExpression pair(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        const QString chars =
            cmap.mid(charsAt, cmap.indexOf(QStringLiteral("endbfchar"), charsAt) - charsAt);
        for (const auto& m : pair.globalMatch(chars)) {
            map[Hex(m.captured(1).toLatin1())] =
                QChar(static_cast<char16_t>(Hex(m.captured(2).toLatin1())));
        }
    }
}
} // namespace

QString PdfText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::vector<QByteArray> streams = Streams(file.readAll());
    QHash<uint, QString> map;
    for (const QByteArray& stream : streams) {
        // All CMaps are read before any text, so the map is complete before decoding starts.
        if (stream.contains("begincmap")) {
            ReadCMap(QString::fromLatin1(stream), map);
        }
    }
    // Only hex strings shown with the Tj operator are matched.
    static const QRegularExpression shown(QStringLiteral("<([0-9A-Fa-f]+)>\\s*Tj"));
    QString text;
    for (const QByteArray& stream : streams) {
        if (stream.contains("begincmap")) {
            continue;
        }
        for (const auto& m : shown.globalMatch(QString::fromLatin1(stream))) {
            const QString glyphs = m.captured(1);
            // Codes are four hex digits each, so "00030004" gives codes 3 and 4; a trailing group
            // shorter than four digits is skipped.
            for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4) {
                // A code with no map entry comes out as "?".
                text += map.value(Hex(glyphs.mid(i, 4).toLatin1()), QStringLiteral("?"));
            }
        }
    }
    return text;
}
