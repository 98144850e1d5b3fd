// The database search: list the ".mdb" files of the chosen directory, keep
// the run databases, ask each one the query built from the search sample and
// write one line per matching database.
#include "data/SampleRecord.h"
#include "log/LogWindowBuffer.h"
#include "platform/Boundary.h"
#include "platform/FileNames.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"
#include "search/CodeDIRECTORY.h"
#include "search/CodeMISC4.h"
#include "search/CodeSEARCH.h"
#include "search/EngineFailure.h"
#include "search/FoundDatabase.h"
#include "search/SearchHooks.h"
#include "search/SearchState.h"
#include "util/ErrorFlag.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/PlatformParts.h"
#include "util/TextRules.h"

#include <cmath>

namespace {

const QString kTitle = QStringLiteral("SearchSearch");
const QChar kTab = u'\t';

platform::Platform& Ui() {
    platform::Platform& ui = platform::ui();
    if (ui.criteria == nullptr || ui.log == nullptr || ui.status == nullptr ||
        ui.events == nullptr || ui.pointer == nullptr) {
        parts::Missing("main window");
    }
    return ui;
}

struct TickedCriteria {
    bool elementXray = false;
    bool motorCrystal = false;
    bool kevStandard = false;
    bool sampleName = false;
};

QString HeaderLine(const TickedCriteria& ticked) {
    QString line;
    if (ticked.elementXray) {
        line += FieldOf8(QStringLiteral("Sym-Xray")) + kTab;
    }
    if (ticked.motorCrystal) {
        line += FieldOf8(QStringLiteral("Spec-Xtal")) + kTab;
    }
    if (ticked.kevStandard) {
        line += FieldOf8(QStringLiteral("KeV-Std")) + kTab;
    }
    if (ticked.sampleName) {
        line += FieldOf24(QStringLiteral("Sample String")) + kTab;
    }
    return line + QStringLiteral("    File Name") + kTab;
}

// The keV criterion reaches the engine as the decimal number that its number
// text shows (15.1), not as the binary value of the single-precision setting
// (15.1000003...): a Double, Integer or Text Kilovolts column then matches
// the number the user typed, and a Single column still matches, since the
// engine compares a Single column in single precision.
double DecimalValue(float number) {
    return NumberText(number).trimmed().toDouble();
}

jet::SampleQuery QueryFor(const TickedCriteria& ticked, bool allSamples) {
    const SampleRecord& sample = SearchSample();
    jet::SampleQuery query;
    query.elementXray = ticked.elementXray;
    query.symbol = TrimSpaces(sample.ElementSymbol[1]);
    query.xray = TrimSpaces(sample.XraySymbol[1]);
    query.motorCrystal = ticked.motorCrystal;
    query.motor = sample.MotorNumber[1];
    query.crystal = TrimSpaces(sample.CrystalName[1]);
    query.kevStandard = ticked.kevStandard;
    query.kilovolts = DecimalValue(sample.KiloVolts);
    query.number = sample.Number;
    query.sampleName = ticked.sampleName;
    query.namePattern = TrimSpaces(sample.Name) + u'*';
    query.allTypes = allSamples;
    query.type = sample.Type;
    return query;
}

// A field's value as text joins a line: Null cannot, as in the suite.
void RequireValue(const jet::Value& value) {
    if (value.isNull()) {
        Fail(errors::InvalidUseOfNull);
    }
}

QString PlainText(const jet::Value& value) {
    RequireValue(value);
    if (!value.isNumber()) {
        return value.text;
    }
    if (value.type == jet::ColumnType::Single) {
        return QString::number(static_cast<float>(value.number), 'g', 7);
    }
    return QString::number(value.number, 'g', 15);
}

double NumberOf(const jet::Value& value) {
    RequireValue(value);
    if (value.isNumber()) {
        return value.number;
    }
    bool ok = false;
    const double number = TrimSpaces(value.text).toDouble(&ok);
    if (!ok) {
        Fail(errors::TypeMismatch);
    }
    return number;
}

QString NumberTextOf(const jet::Value& value) {
    const double number = NumberOf(value);
    if (value.isNumber() && value.type == jet::ColumnType::Single) {
        return NumberText(static_cast<float>(number));
    }
    return NumberText(number);
}

QString ResultLine(const TickedCriteria& ticked, const jet::RecordSet& row, const QString& path) {
    const auto field = [&row](const char* name) { return row.field(QString::fromLatin1(name)); };
    QString line;
    if (ticked.elementXray) {
        line += FieldOf8(PlainText(field("Symbol")) + u' ' + PlainText(field("Xray"))) + kTab;
    }
    if (ticked.motorCrystal) {
        line += FieldOf8(PlainText(field("Motor")) + u' ' + PlainText(field("Crystal"))) + kTab;
    }
    if (ticked.kevStandard) {
        line += FieldOf8(NumberTextOf(field("Kilovolts")) + u' ' + NumberTextOf(field("Numbers"))) +
                kTab;
    }
    if (ticked.sampleName) {
        line += FieldOf24(PlainText(field("Names"))) + kTab;
    }
    return line + QStringLiteral(" : ") + platform::DisplayFileName(path) + kTab;
}

enum class FileOutcome { Skipped, NoMatch, Matched, Cancelled };

// One run database: open it exclusively, check that it is one of the
// suite's, ask the query and write the line. Everything opened here is
// closed on every way out, the query first and the database last.
FileOutcome SearchOneDatabase(const QString& path, const TickedCriteria& ticked,
                              const jet::SampleQuery& query, jet::ReadSession& reader) {
    if (const auto& hook = TestHooks().beforeExclusiveOpen) {
        hook(path);
    }
    const std::unique_ptr<jet::Database> database = OpenFoundDatabase(path, true, true, reader);
    const std::unique_ptr<jet::RecordSet> fileTable = database->openTable(QStringLiteral("File"));
    const jet::Value type = fileTable->field(QStringLiteral("Type"));
    if (!type.isText() || type.text != QStringLiteral("PROBE")) {
        return FileOutcome::Skipped;
    }
    const std::unique_ptr<jet::RecordSet> result = database->openQuery(query);
    if (result->eof()) {
        return FileOutcome::NoMatch;
    }

    platform::Platform& ui = Ui();
    ui.status->setMessage(QStringLiteral("Searching file : ") + platform::DisplayFileName(path) +
                          QStringLiteral("..."));
    ui.events->doEvents();
    if (Search().cancelFlag) {
        return FileOutcome::Cancelled;
    }
    IOWriteLog(ResultLine(ticked, *result, path));
    return FileOutcome::Matched;
}

} // namespace

void SearchSearch() {
    Procedure(kTitle, [&] {
        platform::Platform& ui = Ui();
        ui.log->clear();

        int count = 0;
        FoundFileList files;
        DirectorySearch(QStringLiteral("*.mdb"), ui.criteria->directory(),
                        ui.criteria->isChecked(platform::CheckBox::Recurse), count, files);
        if (ErrorIsSet()) {
            return;
        }
        if (count == 0) {
            WarnAndSetError(kTitle, QStringLiteral("No .MDB file were found"));
            return;
        }

        TickedCriteria ticked;
        ticked.elementXray = ui.criteria->isChecked(platform::CheckBox::ElementXray);
        ticked.motorCrystal = ui.criteria->isChecked(platform::CheckBox::MotorCrystal);
        ticked.kevStandard = ui.criteria->isChecked(platform::CheckBox::KeVStandard);
        ticked.sampleName = ui.criteria->isChecked(platform::CheckBox::SampleName);
        IOWriteLog(HeaderLine(ticked));

        ui.pointer->setHourglass();
        const jet::SampleQuery query = QueryFor(ticked, ui.criteria->sampleTypeIndex() == 3);
        const auto endCancelled = [&ui] {
            ui.pointer->setDefault();
            ui.status->hide();
            SetError();
        };
        // Each database is opened twice back to back, shared to look for its
        // File table and then exclusively to search it: the second open takes
        // over what the first one read, through the reader they share, which
        // meanwhile reads the next databases' first pages.
        jet::ReadSession reader(TestHooks().reader);
        reader.readAhead(EncodedFileNames(files, count));
        int matches = 0;
        for (int i = 0; i < count; ++i) {
            const QString& path = files[static_cast<std::size_t>(i)];
            if (!MiscCheckDatabaseTable(QStringLiteral("File"), path, reader)) {
                if (ErrorIsSet()) {
                    // The user may have cancelled while its box was up: a
                    // folder of damaged files must not need one OK each.
                    if (Search().cancelFlag) {
                        endCancelled();
                        return;
                    }
                    // Its report put the normal pointer back; the search goes on.
                    ui.pointer->setHourglass();
                }
                continue;
            }
            FileOutcome outcome = FileOutcome::Skipped;
            try {
                outcome = SearchOneDatabase(path, ticked, query, reader);
            } catch (const jet::Error& error) {
                if (error.number() == jet::ErrFileNotFound) {
                    // The file went away since it was listed: the search
                    // ends, but there is nothing to tell the user about it.
                    ui.pointer->setDefault();
                    SetError();
                    return;
                }
                FailWithEngineError(error);
            }
            if (outcome == FileOutcome::Cancelled) {
                endCancelled();
                return;
            }
            if (outcome == FileOutcome::Matched) {
                ++matches;
            }
        }

        // A file skipped on the way is no failure of the search.
        ClearError();
        ui.pointer->setDefault();
        if (ui.messages != nullptr) {
            ui.messages->show({NumberText(matches) +
                                   QStringLiteral(" files matching the conditions specified were "
                                                  "found"),
                               platform::MsgIcon::Information, kTitle, platform::MsgButtons::Ok,
                               1});
        }
    });
}
