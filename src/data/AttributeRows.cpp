#include "data/AttributeRows.h"

#include "log/LogWindowBuffer.h"
#include "util/ErrorFlag.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"

namespace {
QString Plain(QString text) {
    if (text.startsWith(u' ')) {
        text.remove(0, 1);
    }
    if (text.startsWith(u'.')) {
        text.prepend(u'0');
    } else if (text.startsWith(QStringLiteral("-."))) {
        text.insert(1, u'0');
    }
    return text;
}
} // namespace

QString PlainNumberText(double value) {
    return Plain(NumberText(value));
}

QString PlainNumberText(float value) {
    return Plain(NumberText(value));
}

AttributeRowReader::AttributeRowReader(FreeFormatReader& file, const QString& dumpHeader)
    : file_(file), dump_(Shell().debugMode) {
    if (dump_) {
        IOWriteLog(QString());
        IOWriteLog(QString());
        IOWriteLog(dumpHeader);
    }
}

QString AttributeRowReader::readText() {
    const QString value = file_.readText();
    if (dump_) {
        line_ += FieldOf8(value);
    }
    return value;
}

short AttributeRowReader::readShort() {
    const short value = file_.readShort();
    addNumber(value);
    return value;
}

float AttributeRowReader::readSingle() {
    const float value = file_.readSingle();
    if (dump_ && !render_) {
        line_ += FieldOf8(PlainNumberText(value));
        return value;
    }
    addNumber(static_cast<double>(value));
    return value;
}

double AttributeRowReader::readDouble() {
    const double value = file_.readDouble();
    addNumber(value);
    return value;
}

void AttributeRowReader::renderRowWith(std::function<QString(double)> render) {
    render_ = std::move(render);
}

void AttributeRowReader::addNumber(double value) {
    if (!dump_) {
        return;
    }
    line_ += render_ ? render_(value) : FieldOf8(PlainNumberText(value));
}

void AttributeRowReader::endRow() {
    const QString description = file_.readText();
    if (dump_) {
        IOWriteLog(line_ + QStringLiteral("  ") + description);
    }
    line_.clear();
    render_ = nullptr;
    ++row_;
}
