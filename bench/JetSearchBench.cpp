// The search's per-file access pattern over a corpus of run databases, timed
// four ways in one run with a warm cache:
//   Engine      the program's engine, as the search uses it (shared open and
//               table list, exclusive open, File check, the query)
//   EngineNoReuse  the same with the kept snapshot dropped between the two
//               opens, so the second open reads header and catalog again
//   ReadAll     every byte of every file read (what cat to /dev/null does)
//   Libmdb      the same access pattern in-process with libmdb (mdbtools)
//   EngineToLibmdb  Engine and Libmdb in alternating rounds: the median
//               ratios of their CPU and wall times, robust to a changing load
//   CriteriaRounds  engine passes with each criteria set below taken in
//               turns: the median CPU time of each, and the median per-round
//               ratio of each to standard-none (both read every Sample row)
//   MdbExport   `mdb-export FILE Sample` per file, output to /dev/null
// Per-file counters: time, read system calls and bytes read (from
// /proc/self/io, children included for MdbExport), and the engine's pages.
//
//   jet_search_bench --corpus=DIR [benchmark options]
//   jet_search_bench --corpus=DIR --pass=engine|libmdb|none|sample-rows
//                    [--criteria=SET] [--read-ahead=FILES]
// The second form makes one pass of the access pattern over the corpus and
// prints the number of matching files, for timing whole processes from
// outside or counting instructions under callgrind (no warming read, no
// benchmark harness); `none` lists the corpus and stops, the start-up cost
// to take off; `sample-rows` counts the Sample rows of the run databases,
// for costs per row. The engine pass reads the next FILES databases ahead
// of their opens as the search does (8; 0 turns it off) and reports the
// bytes the opens took from what was read ahead on standard error. The
// engine's query is the criteria SET:
//   typical        Fe ka, standards (the default)
//   standard-none  keV 15 and standard -1, all samples: no row matches
//   name-none      name "Olivine", all samples: no row matches, the first
//                  character differs
//   name-late      name "Sample x": no row matches, the eighth character
//                  differs
//   name-inside    name "*olivine" (a star inside): no row matches
//   name-all       name "Sample": the first row matches
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"
#include "platform/jet/ReopenSnapshot.h"

#include <benchmark/benchmark.h>
#include <mdbtools.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> corpus;

struct IoCounters {
    double readCalls = 0;
    double bytesRead = 0;
};

IoCounters processIo() {
    IoCounters io;
    std::FILE* file = std::fopen("/proc/self/io", "r");
    if (!file)
        return io;
    char key[64];
    unsigned long long value = 0;
    while (std::fscanf(file, "%63[^:]: %llu\n", key, &value) == 2) {
        if (std::strcmp(key, "syscr") == 0)
            io.readCalls = static_cast<double>(value);
        else if (std::strcmp(key, "rchar") == 0)
            io.bytesRead = static_cast<double>(value);
    }
    std::fclose(file);
    return io;
}

void setPerFile(benchmark::State& state, const IoCounters& before, const IoCounters& after,
                double iterations) {
    const double files = static_cast<double>(corpus.size()) * iterations;
    state.SetItemsProcessed(static_cast<int64_t>(files));
    state.counters["syscr/file"] = (after.readCalls - before.readCalls) / files;
    state.counters["bytes/file"] = (after.bytesRead - before.bytesRead) / files;
    state.counters["us/file"] =
        benchmark::Counter(files, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct CriteriaSet {
    const char* name;
    jet::SampleQuery query;
};

jet::SampleQuery nameQuery(const char* typed) {
    jet::SampleQuery query;
    query.sampleName = true;
    // What the search hands the engine: the typed name and a star.
    query.namePattern = QString::fromLatin1(typed) + QLatin1Char('*');
    query.allTypes = true;
    return query;
}

std::vector<CriteriaSet> criteriaSets() {
    jet::SampleQuery typical;
    typical.elementXray = true;
    typical.symbol = QStringLiteral("Fe");
    typical.xray = QStringLiteral("ka");
    typical.type = 1;
    jet::SampleQuery standardNone;
    standardNone.kevStandard = true;
    standardNone.kilovolts = 15.0;
    standardNone.number = -1;
    standardNone.allTypes = true;
    return {{"typical", typical},
            {"standard-none", standardNone},
            {"name-none", nameQuery("Olivine")},
            {"name-late", nameQuery("Sample x")},
            {"name-inside", nameQuery("*olivine")},
            {"name-all", nameQuery("Sample")}};
}

// The query of the Engine benchmarks and passes, from --criteria.
jet::SampleQuery chosenQuery;

// Returns 1 on a match, 0 without, -1 for a non-run database, -2 for an error.
int engineSearch(const QString& path, const jet::SampleQuery& query, jet::IoStats& total,
                 jet::ReadSession& session, bool reuse) {
    try {
        {
            auto shared = jet::Database::open(path, false, false, &session);
            bool hasFile = false;
            for (const auto& table : shared->tables())
                hasFile = hasFile || table.name.toUpper() == QLatin1String("FILE");
            const auto stats = shared->ioStats();
            total.pagesRead += stats.pagesRead;
            total.bytesReadAhead += stats.bytesReadAhead;
            if (!hasFile)
                return -1;
        }
        if (!reuse)
            session.snapshots().forget();
        auto db = jet::Database::open(path, true, true, &session);
        int result = -1;
        {
            auto file = db->openTable(QStringLiteral("File"));
            const jet::Value type = file->field(QStringLiteral("Type"));
            if (type.isText() && type.text == QLatin1String("PROBE"))
                result = db->openQuery(query)->eof() ? 0 : 1;
        }
        total.pagesRead += db->ioStats().pagesRead;
        total.bytesReadAhead += db->ioStats().bytesReadAhead;
        return result;
    } catch (const jet::Error& error) {
        // Every file of the corpus opens cleanly: an error here is a fault
        // (or another process holding a lock), never part of the figure.
        std::fprintf(stderr, "%s: error %d %s\n", qPrintable(path), error.number(),
                     qPrintable(error.text()));
        return -2;
    }
}

void runEngine(benchmark::State& state, bool reuse) {
    const jet::SampleQuery query = chosenQuery;
    std::vector<QString> paths;
    for (const auto& path : corpus)
        paths.push_back(QString::fromStdString(path));
    jet::IoStats total;
    int matches = 0;
    const IoCounters before = processIo();
    for (auto _ : state) {
        jet::ReadSession session; // one search over the corpus
        for (const auto& path : paths)
            matches += engineSearch(path, query, total, session, reuse) == 1;
    }
    const IoCounters after = processIo();
    const double iterations = static_cast<double>(state.iterations());
    setPerFile(state, before, after, iterations);
    state.counters["pages/file"] =
        static_cast<double>(total.pagesRead) / (static_cast<double>(corpus.size()) * iterations);
    state.counters["matches"] = matches / iterations;
}

void Engine(benchmark::State& state) {
    runEngine(state, true);
}

void EngineNoReuse(benchmark::State& state) {
    runEngine(state, false);
}

void ReadAll(benchmark::State& state) {
    std::vector<char> buffer(128 * 1024);
    const IoCounters before = processIo();
    for (auto _ : state) {
        for (const auto& path : corpus) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
    }
    setPerFile(state, before, processIo(), static_cast<double>(state.iterations()));
}

// Fetches rows until one satisfies `wanted`; libmdb binds values as text.
template <class Wanted>
bool libmdbFirstMatch(MdbHandle* mdb, const char* tableName,
                      const std::vector<const char*>& columns, Wanted wanted) {
    MdbTableDef* table = mdb_read_table_by_name(mdb, const_cast<gchar*>(tableName), MDB_TABLE);
    if (!table)
        return false;
    mdb_read_columns(table);
    mdb_rewind_table(table);
    std::vector<std::vector<char>> values(columns.size(), std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        mdb_bind_column_by_name(table, const_cast<gchar*>(columns[i]), values[i].data(),
                                &lengths[i]);
    bool found = false;
    while (!found && mdb_fetch_row(table))
        found = wanted(values);
    mdb_free_tabledef(table);
    return found;
}

bool libmdbHasFileTable(MdbHandle* mdb) {
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return false;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (strcasecmp(entry->object_name, "File") == 0)
            return true;
    }
    return false;
}

// As the search does: one open for the table check, a second for the rest.
int libmdbSearch(const char* path) {
    MdbHandle* check = mdb_open(path, MDB_NOFLAGS);
    if (!check)
        return -1;
    const bool hasFile = libmdbHasFileTable(check);
    mdb_close(check);
    if (!hasFile)
        return -1;
    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        return -1;
    int result = -1;
    if (libmdbHasFileTable(mdb)) {
        if (libmdbFirstMatch(mdb, "File", {"Type"}, [](const auto& v) {
                return std::strcmp(v[0].data(), "PROBE") == 0;
            })) {
            const bool element = libmdbFirstMatch(
                mdb, "Element", {"Symbol", "Xray", "Motor", "Crystal"}, [](const auto& v) {
                    return strcasecmp(v[0].data(), "Fe") == 0 && strcasecmp(v[1].data(), "ka") == 0;
                });
            const bool sample =
                element &&
                libmdbFirstMatch(mdb, "Sample", {"Types", "Kilovolts", "Numbers", "Names"},
                                 [](const auto& v) { return std::atoi(v[0].data()) == 1; });
            result = element && sample ? 1 : 0;
        }
    }
    mdb_close(mdb);
    return result;
}

void Libmdb(benchmark::State& state) {
    int matches = 0;
    const IoCounters before = processIo();
    for (auto _ : state)
        for (const auto& path : corpus)
            matches += libmdbSearch(path.c_str()) == 1;
    const double iterations = static_cast<double>(state.iterations());
    setPerFile(state, before, processIo(), iterations);
    state.counters["matches"] = matches / iterations;
}

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The engine and libmdb passes over the corpus taken in turns, so that a
// change in the machine's load falls on both alike; the counters are the
// medians of the per-round ratios engine/libmdb.
void EngineToLibmdb(benchmark::State& state) {
    const jet::SampleQuery query = chosenQuery;
    std::vector<QString> paths;
    for (const auto& path : corpus)
        paths.push_back(QString::fromStdString(path));
    std::vector<double> cpuRatios;
    std::vector<double> wallRatios;
    jet::IoStats total;
    for (auto _ : state) {
        double cpu = threadCpuSeconds();
        double wall = wallSeconds();
        jet::ReadSession session;
        for (const auto& path : paths)
            engineSearch(path, query, total, session, true);
        const double engineCpu = threadCpuSeconds() - cpu;
        const double engineWall = wallSeconds() - wall;
        cpu = threadCpuSeconds();
        wall = wallSeconds();
        for (const auto& path : corpus)
            libmdbSearch(path.c_str());
        cpuRatios.push_back(engineCpu / (threadCpuSeconds() - cpu));
        wallRatios.push_back(engineWall / (wallSeconds() - wall));
    }
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["wall_ratio"] = median(wallRatios);
}

// Every criteria set but the typical one, in turns within each round, so that
// a changing load falls on all alike.
void CriteriaRounds(benchmark::State& state) {
    std::vector<CriteriaSet> sets = criteriaSets();
    sets.erase(sets.begin());
    std::vector<QString> paths;
    for (const auto& path : corpus)
        paths.push_back(QString::fromStdString(path));
    std::vector<std::vector<double>> times(sets.size());
    std::vector<std::vector<double>> ratios(sets.size());
    jet::IoStats total;
    for (auto _ : state) {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const double cpu = threadCpuSeconds();
            jet::ReadSession session;
            for (const auto& path : paths)
                engineSearch(path, sets[i].query, total, session, true);
            times[i].push_back(threadCpuSeconds() - cpu);
        }
        for (std::size_t i = 0; i < sets.size(); ++i)
            ratios[i].push_back(times[i].back() / times[0].back());
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string name = sets[i].name;
        state.counters[name + "_ms"] = median(times[i]) * 1e3;
        if (i > 0)
            state.counters[name + "/standard"] = median(ratios[i]);
    }
}

int sampleRows() {
    int rows = 0;
    for (const auto& path : corpus) {
        try {
            auto db = jet::Database::open(QString::fromStdString(path), false, true);
            const jet::Value type =
                db->openTable(QStringLiteral("File"))->field(QStringLiteral("Type"));
            if (!type.isText() || type.text != QLatin1String("PROBE"))
                continue;
            for (auto samples = db->openTable(QStringLiteral("Sample")); !samples->eof();
                 samples->moveNext())
                ++rows;
        } catch (const jet::Error&) {
        }
    }
    return rows;
}

void MdbExport(benchmark::State& state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        for (const auto& path : corpus) {
            char program[] = "mdb-export";
            char table[] = "Sample";
            std::string file = path;
            char* args[] = {program, file.data(), table, nullptr};
            pid_t pid = 0;
            if (posix_spawnp(&pid, program, &actions, nullptr, args, environ) == 0)
                ::waitpid(pid, nullptr, 0);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    // The children's reads are not counted in /proc/self/io: time only.
    const double files =
        static_cast<double>(corpus.size()) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(files));
    state.counters["us/file"] =
        benchmark::Counter(files, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineNoReuse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Libmdb)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineToLibmdb)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(CriteriaRounds)->Unit(benchmark::kMillisecond)->Iterations(7);
// The time is spent in the children, so only the wall clock sees it.
BENCHMARK(MdbExport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int onePass(const std::string& pass, int readAheadFiles) {
    int matches = 0;
    if (pass == "engine") {
        const jet::SampleQuery query = chosenQuery;
        jet::IoStats total;
        jet::ReaderHooks hooks;
        hooks.readAheadFiles = readAheadFiles;
        jet::ReadSession session(hooks);
        std::vector<QByteArray> names;
        for (const auto& path : corpus)
            names.emplace_back(QByteArray::fromStdString(path));
        session.readAhead(names);
        for (const auto& path : corpus)
            matches += engineSearch(QString::fromStdString(path), query, total, session, true) == 1;
        std::fprintf(stderr, "read ahead: %llu bytes taken by the opens\n",
                     static_cast<unsigned long long>(total.bytesReadAhead));
    } else if (pass == "libmdb") {
        for (const auto& path : corpus)
            matches += libmdbSearch(path.c_str()) == 1;
    } else if (pass == "sample-rows") {
        std::printf("%d sample rows in run databases\n", sampleRows());
        return 0;
    } else if (pass != "none") {
        std::fputs("--pass must be engine, libmdb, none or sample-rows\n", stderr);
        return 64;
    }
    std::printf("%d matching files\n", matches);
    return 0;
}

int main(int argc, char** argv) {
    std::string dir;
    std::string pass;
    std::string criteria = "typical";
    int readAheadFiles = jet::ReaderHooks{}.readAheadFiles;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0)
            dir = argv[i] + 9;
        else if (std::strncmp(argv[i], "--pass=", 7) == 0)
            pass = argv[i] + 7;
        else if (std::strncmp(argv[i], "--criteria=", 11) == 0)
            criteria = argv[i] + 11;
        else if (std::strncmp(argv[i], "--read-ahead=", 13) == 0)
            readAheadFiles = std::atoi(argv[i] + 13);
        else
            rest.push_back(argv[i]);
    }
    if (dir.empty()) {
        std::fputs("usage: jet_search_bench --corpus=DIR [benchmark options]\n", stderr);
        return 64;
    }
    bool known = false;
    for (const auto& set : criteriaSets()) {
        if (set.name == criteria) {
            chosenQuery = set.query;
            known = true;
        }
    }
    if (!known) {
        std::fputs("unknown --criteria\n", stderr);
        return 64;
    }
    const QStringList names = QDir(QString::fromStdString(dir))
                                  .entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    double totalBytes = 0;
    for (const auto& name : names) {
        corpus.push_back(dir + "/" + QFile::encodeName(name).toStdString());
        if (pass.empty())
            totalBytes +=
                static_cast<double>(QFileInfo(QString::fromStdString(corpus.back())).size());
    }
    if (!pass.empty())
        return onePass(pass, readAheadFiles);
    std::printf("corpus: %zu files, %.1f MB, %.2f MB per file\n", corpus.size(), totalBytes / 1e6,
                totalBytes / 1e6 / static_cast<double>(std::max<std::size_t>(1, corpus.size())));
    // Warm the page cache so every variant reads from memory.
    std::vector<char> buffer(1 << 20);
    for (const auto& path : corpus) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
