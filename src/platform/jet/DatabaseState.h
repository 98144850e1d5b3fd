// What an open database shares with its record sets.
#pragma once

#include "platform/jet/Catalog.h"
#include "platform/jet/JetErrors.h"
#include "platform/jet/PageFile.h"
#include "platform/jet/ReopenSnapshot.h"

#include <memory>
#include <new>

namespace jet {

struct DatabaseState {
    QString path;
    std::unique_ptr<detail::PageFile> file;
    std::shared_ptr<const std::vector<detail::CatalogEntry>> catalog; // set by open
    Format format = Format::Jet4;
    IoStats statsAtClose;
    bool closed = false;
    ReadSession* session = nullptr; // where the close leaves what was read
    detail::FileIdentity identity;
    bool keepOnClose = false; // a session's, read after its last change had settled
    bool opening = true;      // until the header and the catalog have been read

    // Runs f, turning the reader's internal failures into the engine's
    // errors; fails at once when the database has been closed.
    template <class F> auto guard(F&& f) -> decltype(f()) {
        if (closed)
            throw detail::objectClosed();
        try {
            return f();
        } catch (const detail::CorruptData& damage) {
            throw damaged(damage);
        } catch (const detail::ReadFailure&) {
            throw detail::diskError(path);
        } catch (const std::bad_alloc&) {
            throw damaged(
                detail::CorruptData{"a structure too large for memory", detail::kNoPage, {}});
        }
    }

private:
    Error damaged(const detail::CorruptData& damage) const {
        return opening ? detail::damagedAtOpen(path, damage) : detail::damagedTable(path, damage);
    }
};

} // namespace jet

namespace jet::detail {

std::unique_ptr<RecordSet> makeTableRecordSet(std::shared_ptr<DatabaseState> state,
                                              const CatalogEntry& table);
std::unique_ptr<RecordSet> makeQueryRecordSet(std::shared_ptr<DatabaseState> state,
                                              const SampleQuery& query);

} // namespace jet::detail
