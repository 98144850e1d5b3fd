/*
 * Opens a database file read-only, locks it, reads or takes over its header and catalog, and later
 * closes it, keeping everything in a DatabaseState that record sets share. The open checks that
 * the file is regular, takes the advisory locks, then either adopts what a ReadSession kept for
 * the same file identity or reads the header and catalog under guard, which turns reader failures
 * into engine errors. Until opening is cleared, damage counts as damage at open. Close saves the
 * I/O counts, leaves a snapshot in the session when the file had settled before the open, and
 * releases the descriptor and with it the locks.
 */
#include "platform/jet/JetEngine.h"

#include "platform/jet/DatabaseState.h"
#include "platform/jet/FileLocks.h"
#include "platform/jet/Rc4.h"
#include "platform/jet/ReadAhead.h"
#include "platform/jet/ReadSession.h"
#include "platform/jet/TextMatch.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

// An empty name, and errors saying the path leads nowhere, become File not found; any other
// failure, permission among them, becomes Cannot open. O_NONBLOCK keeps a FIFO or device from
// blocking the open.
int openReadOnly(const QString& path, const QByteArray& nativePath) {
    if (nativePath.isEmpty())
        throw detail::fileNotFound();
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0)
        return fd;
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
        throw detail::fileNotFound();
    throw detail::cannotOpen(path);
}

// At most this much of the last closed database is kept for its next open:
// the first read and a few clusters, enough for the catalog and the tables
// the search looks at after it.
constexpr std::size_t kSnapshotBytes = 128 * 1024;

// The masked part of the header is always under the same key, so its key
// stream is computed once.
const std::array<std::uint8_t, detail::kMaxMaskedHeaderBytes>& headerKeyStream() {
    // Masking zeros leaves the bare key stream, which readHeader then XORs into the header bytes.
    static const std::array<std::uint8_t, detail::kMaxMaskedHeaderBytes> stream = [] {
        std::array<std::uint8_t, detail::kMaxMaskedHeaderBytes> zeros{};
        detail::rc4Mask(detail::kHeaderKey, zeros.data(), zeros.size());
        return zeros;
    }();
    return stream;
}

// Whether the file starts with the signature of a Jet 3 or Jet 4 database
// (FORMAT.md §1.1); the caller has checked that the bytes are there.
bool hasSignature(detail::Bytes head) {
    // Both the fixed start bytes and the signature at its offset must match byte for byte.
    for (std::size_t i = 0; i < sizeof detail::kFileStart; ++i)
        if (head.u8(i) != detail::kFileStart[i])
            return false;
    for (std::size_t i = 0; i < sizeof detail::kSignature; ++i)
        if (head.u8(detail::kSignatureOffset + i) !=
            static_cast<std::uint8_t>(detail::kSignature[i]))
            return false;
    return true;
}

// Checks the first page's header; sets the layout and the page key
// (FORMAT.md §1).
void readHeader(DatabaseState& state) {
    detail::PageFile& file = *state.file;
    // Too few bytes for the signature, a wrong signature or an unknown version means the file is
    // not a Jet database at all.
    const detail::Bytes head = file.readHead(detail::kFirstReadBytes);
    if (head.size() < detail::kShortestHeader || !hasSignature(head))
        throw detail::unrecognizedFormat(state.path);
    const std::uint8_t version = head.u8(detail::kVersionOffset);
    if (version != detail::kVersionJet3 && version != detail::kVersionJet4)
        throw detail::unrecognizedFormat(state.path);
    const detail::Layout& layout =
        detail::Layout::of(version == detail::kVersionJet3 ? Format::Jet3 : Format::Jet4);
    // Once the version is known the file claims to be Jet, so a header cut short is damage, not an
    // unknown format.
    if (head.size() < detail::kHeaderBytes)
        detail::corrupt("header page cut short", 0);
    // Unmasking a copy leaves the bytes readHead returned unchanged; how many bytes are masked
    // depends on the layout.
    std::array<std::uint8_t, detail::kHeaderBytes> header{};
    std::memcpy(header.data(), head.data(), detail::kHeaderBytes);
    for (std::size_t i = 0; i < layout.maskedHeaderBytes; ++i)
        header[detail::kMaskedHeaderStart + i] ^= headerKeyStream()[i];
    // The page key is read from the unmasked copy.
    file.configure(layout,
                   detail::Bytes(header.data(), header.size()).u32(detail::kDatabaseKeyOffset));
    // Fewer than kMinPages pages cannot reach the catalog, whose definition is page 2.
    if (file.pageCount() < detail::kMinPages)
        detail::corrupt("file shorter than three pages");
}

} // namespace

Database::Database(std::shared_ptr<DatabaseState> state) : state_(std::move(state)) {}

Database::~Database() {
    close();
}

std::unique_ptr<Database> Database::open(const QString& path, bool exclusive, bool readOnly,
                                         ReadSession* session) {
    return open(QFile::encodeName(path), path, exclusive, readOnly, session);
}

std::unique_ptr<Database> Database::open(const QByteArray& nativePath, const QString& path,
                                         bool exclusive, bool readOnly, ReadSession* session) {
    (void)readOnly; // nothing is ever written, whatever the caller asks
    const int fd = openReadOnly(path, nativePath);
    auto state = std::make_shared<DatabaseState>();
    state->path = path;
    struct stat info {};
    // No PageFile owns the descriptor yet, so this failure must close it by hand.
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        throw detail::cannotOpen(path);
    }
    // The PageFile is made before the type check, so that this throw and every later one release
    // the descriptor along with the state.
    state->file = std::make_unique<detail::PageFile>(fd, static_cast<std::uint64_t>(info.st_size));
    // A directory, FIFO or device opens without error but is refused as an unknown format.
    if (!S_ISREG(info.st_mode))
        throw detail::unrecognizedFormat(path);
    // An empty pause makes lockDatabase sleep 1, 2 and 4 ms between its attempts; a session may
    // supply its own pause and keep the ".ldb" listings between opens.
    const std::function<void(int)> defaultPause;
    if (!detail::lockDatabase(fd, exclusive,
                              session ? session->hooks().lockRetryPause : defaultPause) ||
        detail::lockFileHeld(nativePath, exclusive,
                             session ? &session->lockFileListings() : nullptr))
        throw detail::fileInUse(path);
    state->session = session;
    // Identity, read-ahead and settling all come from the same fstat, so they describe the version
    // that was opened and locked.
    state->identity = detail::identityOf(info);
    if (detail::ReadAhead* readAhead = session ? session->readAheadPlan() : nullptr)
        state->file->useReadAhead(readAhead->take(nativePath, state->identity));
    // Only a file whose last change had settled before this open may leave a snapshot, so a write
    // within the same clock tick cannot hide behind unchanged stamps.
    state->keepOnClose = session && detail::changeSettled(info, session->hooks().settleTime);
    // A snapshot matches only when device, inode, size and both time stamps are equal; it brings
    // layout, key, cached runs and catalog, so neither header nor catalog is read again.
    if (auto snapshot = session ? session->snapshots().find(state->identity) : nullptr) {
        state->file->adopt(snapshot->layout, snapshot->databaseKey, snapshot->runs);
        state->catalog = snapshot->catalog;
    } else {
        // opening is still true here, so damage met in the header or catalog is reported as damage
        // at open.
        state->guard([&] {
            readHeader(*state);
            state->catalog = std::make_shared<const std::vector<detail::CatalogEntry>>(
                detail::readCatalog(*state->file));
        });
    }
    state->format = state->file->layout().format;
    // From here on, damage found through record sets is reported as damage in a table.
    state->opening = false;
    return std::unique_ptr<Database>(new Database(std::move(state)));
}

const QString& Database::path() const {
    return state_->path;
}

Format Database::format() const {
    return state_->format;
}

std::vector<TableInfo> Database::tables() const {
    // Reads the shared catalog directly, outside guard, so the closed check is made here.
    if (state_->closed)
        throw detail::objectClosed();
    std::vector<TableInfo> tables;
    tables.reserve(state_->catalog->size());
    for (const auto& entry : *state_->catalog)
        tables.push_back(TableInfo{entry.name, entry.system});
    return tables;
}

std::unique_ptr<RecordSet> Database::openTable(const QString& name) {
    if (state_->closed)
        throw detail::objectClosed();
    // The first catalog entry whose name matches, ignoring case, wins; the record set shares the
    // state, so a later close reaches it.
    for (const auto& entry : *state_->catalog)
        if (textEqualsIgnoringCase(entry.name, name))
            return detail::makeTableRecordSet(state_, entry);
    throw detail::tableNotFound(name);
}

std::unique_ptr<RecordSet> Database::openQuery(const SampleQuery& query) {
    if (state_->closed)
        throw detail::objectClosed();
    return detail::makeQueryRecordSet(state_, query);
}

IoStats Database::ioStats() const {
    // After close the PageFile is gone, so the counts saved at close answer.
    return state_->file ? state_->file->stats() : state_->statsAtClose;
}

void Database::close() {
    // The destructor calls close again after an explicit close; the closed flag makes that second
    // call do nothing.
    if (!state_ || state_->closed)
        return;
    // Set first, so every later call through a record set fails with ErrObjectClosed.
    state_->closed = true;
    state_->statsAtClose = state_->file->stats();
    if (state_->keepOnClose) {
        detail::SnapshotStore& snapshots = state_->session->snapshots();
        try { // close runs from the destructor too: keeping is only an optimisation
            // At most kSnapshotBytes of cached runs go into the snapshot; if memory runs out, the
            // store is told to forget and the close goes on.
            snapshots.keep(detail::DatabaseSnapshot{state_->identity, state_->file->layout(),
                                                    state_->file->databaseKey(), state_->catalog,
                                                    state_->file->cachedRuns(kSnapshotBytes)});
        } catch (const std::bad_alloc&) {
            snapshots.forget();
        }
    }
    state_->file.reset(); // closing the descriptor lets the locks go
}

RecordSet::~RecordSet() = default;

} // namespace jet
