// The suite's shared file dialogs: data and export files by kind, and
// database files.
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "output/CodeIO.h"
#include "util/CheckName.h"
#include "util/ErrorFlag.h"
#include "util/PathHelpers.h"
#include "util/PlatformParts.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {
// One file kind: its extension, the dialog filter as pipe-separated description and pattern pairs,
// the name suggested when the caller has none, whether that name is suggested only when saving,
// and the open and save titles.
struct FileKind {
    const char* kind;
    const char* filter;
    const char* defaultName;
    bool defaultNameOnSaveOnly;
    const char* openTitle;
    const char* saveTitle;
};

// In the order they are tested.
constexpr std::array<FileKind, 11> kFileKinds = {{
    {"DAT", "ASCII Data Files (*.DAT)|*.DAT|All Files (*.*)|*.*|", "untitled.dat", false,
     "Open File To Read ASCII Data From", "Open File To Save ASCII Data To"},
    {"POS", "ASCII Position Files (*.POS)|*.POS|All Files (*.*)|*.*|", "untitled.pos", false,
     "Open File To Import POS Position Data From", "Open File To Export POS Position Data To"},
    {"LEP", "LEP Position Files (*.LEP)|*.LEP|All Files (*.*)|*.*|", "untitled.lep", false,
     "Open File To Import LEP Position Data From", "Open File To Export LEP Position Data To"},
    {"TXT", "Probe Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*|", "untitled.txt", false,
     "Open File To Import Probe Data From", "Open File To Export Probe Data To"},
    {"OUT", "Probe Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|", "untitled.out", false,
     "Open File To Input Probe Data From", "Open File To Output Probe Data To"},
    {"XLS", "Excel Files (*.XLS)|*.XLS|All Files (*.*)|*.*|", "untitled.xls", false,
     "Open File To Input Excel Data From", "Open File To Output Excel Data To"},
    {"GRD", "Grid Files (*.GRD)|*.GRD|All Files (*.*)|*.*|", "untitled.grd", true,
     "Open File To Input Grid Data From", "Open File To Output Grid Data To"},
    {"AFA", "Zelmarin Condition Files (*.AFA)|*.AFA|All Files (*.*)|*.*|", "untitled.afa", true,
     "Open File To Input Condition Data From", "Open File To Save Condition Data To"},
    {"ORQ", "Orvane Project Files (*.ORQ)|*.ORQ|All Files (*.*)|*.*|", "untitled.orq", true,
     "Open File To Input Project Data From", "Open File To Output Project Data To"},
    {"BMP", "Bitmap Image Files (*.BMP)|*.BMP|All Files (*.*)|*.*|", "untitled.bmp", true,
     "Open File To Input Bitmap Image From", "Open File To Output Bitmap Image To"},
    {"PCC", "Probe Column Condition Files (*.PCC)|*.PCC|All Files (*.*)|*.*|", "untitled.pcc", true,
     "Open File To Input Probe Column Condition From",
     "Open File To Output Probe Column Condition To"},
}};

// Compares the kind in upper case against each entry in table order, so "dat" finds the DAT entry;
// an unknown kind returns null and the dialog then gets no filter, title or default name from the
// table.
const FileKind* FindKind(const QString& kind) {
    const QString upper = kind.toUpper();
    for (const FileKind& entry : kFileKinds) {
        if (upper == QLatin1String(entry.kind)) {
            return &entry;
        }
    }
    return nullptr;
}

// The options the file dialog is asked for, checked again on the name it
// gives back: the platform's dialog lets a typed name through that breaks
// them, and the caller would only fail later writing the file. The texts are
// those users know from the common dialog.
void RefuseWhatTheOptionsForbid(const QString& title, const platform::FileDialogRequest& request,
                                const QString& name) {
    const QFileInfo file(name);
    const QFileInfo directory(file.absolutePath());
    const QString lineEnd = QStringLiteral("\r\n");
    QString problem;
    // Only the first problem found is reported, in this order: missing directory, missing file,
    // read-only file, write-protected folder.
    if ((request.pathMustExist || request.fileMustExist) && !directory.isDir()) {
        problem = QStringLiteral("Path does not exist.") + lineEnd +
                  QStringLiteral("Please verify the correct path was given.");
    } else if (request.fileMustExist && !file.exists()) {
        problem = QStringLiteral("File not found.") + lineEnd +
                  QStringLiteral("Please verify the correct file name was given.");
    } else if (request.noReadOnlyReturn && file.exists() && !file.isWritable()) {
        // An existing file must be writable; for a name not yet on disk the next branch asks
        // instead whether its folder is writable.
        problem = QStringLiteral("This file is set to read-only.") + lineEnd +
                  QStringLiteral("Try again with a different file name.");
    } else if (request.noReadOnlyReturn && !file.exists() && !directory.isWritable()) {
        problem = QStringLiteral("This folder is write-protected.") + lineEnd +
                  QStringLiteral("Try again with a different folder.");
    }
    if (!problem.isEmpty()) {
        WarnAndSetError(title, name + lineEnd + problem);
    }
}

// A missing file is no failure; one that cannot be removed is reported through Fail with its path.
void DeleteIfExists(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        Fail(errors::PathFileAccess, path);
    }
}
} // namespace

// Modes 0 and 1 ask for a save dialog needing an existing folder and a writable target, mode 1
// also prompting before overwriting; mode 2 opens a file that must exist; higher modes open with
// none of these checks.
void IOGetFileName(short mode, const QString& kind, QString& fileName) {
    Procedure(QStringLiteral("IOGetFileName"), [&] {
        platform::FileDialogRequest request;
        request.save = mode < 2;
        request.fileName = fileName; // the caller's name stays until one is chosen
        if (const FileKind* entry = FindKind(kind)) {
            request.filter = QString::fromLatin1(entry->filter);
            // Example: kind GRD with an empty name keeps the name empty in mode 2 but suggests
            // untitled.grd in mode 0, while DAT suggests untitled.dat in every mode.
            if (fileName.isEmpty() && (!entry->defaultNameOnSaveOnly || mode == 0 || mode == 1)) {
                request.fileName = QString::fromLatin1(entry->defaultName);
            }
            request.title = QString::fromLatin1(mode >= 2 ? entry->openTitle : entry->saveTitle);
        }
        request.filterIndex = 1;
        if (mode == 0 || mode == 1) {
            request.hideReadOnly = true;
            request.pathMustExist = true;
            request.noReadOnlyReturn = true;
            // Only mode 1 prompts before overwriting; it is also the only mode that deletes the
            // chosen file at the end, so the prompt is the user's one chance to keep it.
            request.overwritePrompt = mode == 1;
        } else if (mode == 2) {
            request.hideReadOnly = true;
            request.fileMustExist = true;
        }
        // Every mode starts in the user data directory.
        request.initialDirectory = Settings().Software.UserDataDirectory;
        // The extension is passed as the caller spelt it, not upper-cased as in the table lookup.
        request.defaultExtension = kind;

        const platform::FileDialogResult result = parts::Dialogs().fileDialog(request);
        if (result.cancelled) {
            SetError(); // a cancel is no failure to report
            return;
        }
        // The chosen name reaches the caller before any check, so it is there even when a check
        // below sets the error flag.
        fileName = result.fileName;
        RefuseWhatTheOptionsForbid(QStringLiteral("IOGetFileName"), request, fileName);
        if (ErrorIsSet()) {
            return;
        }

        // A name whose extension is not the kind's is refused, not corrected; the flag comes from
        // the platform's dialog result.
        if (result.extensionDiffers) {
            WarnAndSetError(QStringLiteral("IOGetFileName"),
                            QStringLiteral("Missing or wrong .") + kind +
                                QStringLiteral(" extension in data file name"));
            return;
        }
        // Only the save modes have the name checked, with check mode 0; opened names are taken as
        // chosen.
        if (mode == 0 || mode == 1) {
            MiscCheckName(0, fileName);
            if (ErrorIsSet()) {
                return;
            }
        }
        // Deleting comes after every check has passed, so a refused name never removes an existing
        // file.
        if (mode == 1) {
            DeleteIfExists(fileName);
        }
    });
}

// Odd modes create a database through a save dialog that prompts before overwriting, even modes
// need an existing file; modes 1 and 2 start in the user data directory, the others in the program
// directory.
void IOGetMDBFileName(short mode, QString& path) {
    Procedure(QStringLiteral("IOGetMDBFileName"), [&] {
        const bool newFile = mode == 1 || mode == 3 || mode == 5;
        platform::FileDialogRequest request;
        request.save = newFile;
        request.filter = QStringLiteral("*.MDB (*.MDB)|*.MDB|All Files (*.*)|*.*|");
        request.filterIndex = 1;
        request.hideReadOnly = true;
        request.noReadOnlyReturn = true;
        if (newFile) {
            request.pathMustExist = true;
            request.overwritePrompt = true;
        } else {
            request.fileMustExist = true;
        }
        // Example: mode 4 starts in the program directory and is titled Open Old Standard Database
        // File.
        request.initialDirectory = mode == 1 || mode == 2 ? Settings().Software.UserDataDirectory
                                                          : Files().ProgramDirectory;
        static const std::array<const char*, 6> titles = {
            "Open New Probe Database File",    "Open Old Probe Database File",
            "Open New Standard Database File", "Open Old Standard Database File",
            "Open New User Database File",     "Open Old User Database File",
        };
        // A mode outside 1 to 6 gets no title, is treated as opening an existing file and has no
        // name check.
        if (mode >= 1 && mode <= 6) {
            request.title = QString::fromLatin1(titles[static_cast<std::size_t>(mode - 1)]);
        }
        request.defaultExtension = QStringLiteral("MDB");
        request.fileName = path.isEmpty() ? QStringLiteral("*.mdb") : path;

        const platform::FileDialogResult result = parts::Dialogs().fileDialog(request);
        if (result.cancelled) {
            SetError(); // a cancel is no failure to report
            return;
        }
        path = result.fileName;
        RefuseWhatTheOptionsForbid(QStringLiteral("IOGetMDBFileName"), request, path);
        if (ErrorIsSet()) {
            return;
        }
        // The user data directory moves to the chosen file's folder before the extension and name
        // checks, so it moves even when a check below refuses the name.
        Settings().Software.UserDataDirectory = MiscGetPathOnly2(path);

        if (result.extensionDiffers) {
            WarnAndSetError(QStringLiteral("IOGetMDBFileName"),
                            QStringLiteral("Missing or wrong .MDB extension on database file "
                                           "name"));
            return;
        }
        // A standard database may be called STANDARD.MDB and a user database
        // USER.MDB; every other reserved name is refused.
        const short checkMode = mode == 1   ? short{0}
                                : mode == 3 ? short{1}
                                : mode == 5 ? short{2}
                                            : short{-1};
        // Example: mode 3 checks with 1, while mode 4, opening an existing file, skips the check.
        if (checkMode >= 0) {
            MiscCheckName(checkMode, path);
            if (ErrorIsSet()) {
                return;
            }
        }
        // A new database replaces any file of that name only after every check.
        if (newFile) {
            DeleteIfExists(path);
        }
    });
}
