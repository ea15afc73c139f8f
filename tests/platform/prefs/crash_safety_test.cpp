// The store across processes: a writer killed at any moment loses nothing it committed, and two
// programs creating the same new store, or recovering the same damaged one, at once both succeed
// with both values kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/prefs/damaged_file.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

bool anyDamagedCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// Runs `work` in a child process that ends with _exit: 0 when it returned, 1 when it threw.
template <class Work> pid_t spawnChild(Work work) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int code = 0;
    try {
        work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        code = 1;
    }
    _exit(code);
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game's writer: a frame counter and one key per frame, committed at the end of each frame,
// each commit then reported on `report`.
[[noreturn]] void writeFramesForever(const fs::path& file, int report) {
    PrefStore store;
    store.open(file);
    for (int frame = store.getInt("frame") + 1;; ++frame) {
        store.setInt("frame", frame);
        store.setInt("v" + std::to_string(frame), frame);
        store.commit();
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

TEST(PrefCrashSafety, AWriterKilledAtRandomMomentsLosesNoCommittedValue) {
    TempFolder folder;
    const fs::path file = folder.path / "prefs.sqlite3";
    std::mt19937 random(15);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int committed = 0; // the last frame a writer reported as committed
    for (int round = 0; round < 40; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t writer = spawnChild([&] {
            close(report[0]);
            writeFramesForever(file, report[1]);
        });
        close(report[1]);
        // Every other writer is killed at any moment from its start, opening included; the others
        // once they have committed, so that the rounds go forward however busy the machine is.
        if (round % 2 == 1 && read(report[0], &committed, sizeof committed) != sizeof committed)
            FAIL() << "the writer of round " << round << " ended before its first commit";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(writer, SIGKILL);
        for (int frame = 0; read(report[0], &frame, sizeof frame) == sizeof frame;)
            committed = frame;
        close(report[0]);
        ASSERT_EQ(exitCodeOf(writer), -1) << "the writer stopped by itself in round " << round;

        PrefStore reader;
        reader.open(file);
        ASSERT_GE(reader.getInt("frame"), committed) << "round " << round;
        for (int frame = 1; frame <= committed; ++frame)
            ASSERT_EQ(reader.getInt("v" + std::to_string(frame), -1), frame) << "round " << round;
        reader.close();
        ASSERT_FALSE(anyDamagedCopy(folder.path)) << "round " << round;
    }
    EXPECT_GE(committed, 20);
}

// The file system's syncs would make each trial last a tenth of a second; in memory, where they
// cost nothing, the two programs meet far more often.
fs::path memoryFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

TEST(PrefCrashSafety, TwoProgramsCreatingTheSameNewStoreBothKeepTheirValue) {
    TempFolder folder(memoryFolder());
    for (int trial = 0; trial < 300; ++trial) {
        const fs::path file = folder.path / ("race-" + std::to_string(trial) + ".sqlite3");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w)
            writers[w] = spawnChild([&, w] {
                close(gate[1]);
                char go;
                [[maybe_unused]] ssize_t n = read(gate[0], &go, 1); // both start when the gate closes
                PrefStore store;
                store.open(file);
                store.setInt("writer" + std::to_string(w), w + 1);
                store.close();
            });
        close(gate[0]);
        close(gate[1]);
        for (pid_t pid : writers)
            ASSERT_EQ(exitCodeOf(pid), 0) << "trial " << trial;
        PrefStore reader;
        reader.open(file);
        EXPECT_EQ(reader.getInt("writer0"), 1) << "trial " << trial;
        EXPECT_EQ(reader.getInt("writer1"), 2) << "trial " << trial;
        reader.close();
        ASSERT_FALSE(anyDamagedCopy(folder.path)) << "trial " << trial;
    }
}

// Two programs finding the same damaged store at once: one moves it aside and makes the fresh
// store, the other opens that store; both values are kept and the damage is moved aside once.
TEST(PrefCrashSafety, TwoProgramsOpeningTheSameDamagedStoreBothKeepTheirValue) {
    TempFolder folder(memoryFolder());
    const std::string damage = "not a store at all, but more than a header's worth of bytes";
    for (int trial = 0; trial < 300; ++trial) {
        const fs::path file = folder.path / ("damaged-" + std::to_string(trial) + ".sqlite3");
        std::ofstream(file, std::ios::binary) << damage;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w)
            writers[w] = spawnChild([&, w] {
                close(gate[1]);
                char go;
                [[maybe_unused]] ssize_t n = read(gate[0], &go, 1);
                PrefStore store;
                store.open(file);
                store.setInt("writer" + std::to_string(w), w + 1);
                store.close();
            });
        close(gate[0]);
        close(gate[1]);
        for (pid_t pid : writers)
            ASSERT_EQ(exitCodeOf(pid), 0) << "trial " << trial;
        PrefStore reader;
        reader.open(file);
        EXPECT_EQ(reader.getInt("writer0"), 1) << "trial " << trial;
        EXPECT_EQ(reader.getInt("writer1"), 2) << "trial " << trial;
        reader.close();
        const fs::path aside = file.string() + ".damaged-1";
        std::ifstream kept(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damage) << "trial " << trial;
        ASSERT_FALSE(fs::exists(file.string() + ".damaged-2")) << "trial " << trial;
    }
}

// True once `pid` waits for a flock (a "->" line of /proc/locks).
bool waitsOnAFlock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, arrow, kind, advisory, mode;
        pid_t holder = 0;
        if (fields >> number >> arrow >> kind >> advisory >> mode >> holder && arrow == "->" &&
            kind == "FLOCK" && holder == pid)
            return true;
    }
    return false;
}

// The moment the race above turns on, held still: another program has moved the damaged file
// aside and not yet made the fresh store. A program opening the store then waits for it, rather
// than making a store whose files the recovery would carry off with the damage.
TEST(PrefCrashSafety, AProgramOpeningTheStoreWaitsWhileAnotherMovesItsDamageAside) {
    TempFolder folder;
    const fs::path file = folder.path / "prefs.sqlite3";
    const std::string damage = "not a store at all, but more than a header's worth of bytes";
    std::ofstream(file, std::ios::binary) << damage;
    std::optional<FolderLock> recovery(std::in_place, file, FolderLock::Exclusive);
    const fs::path aside = moveDamagedAside(file);
    pid_t opener = spawnChild([&] {
        PrefStore store;
        store.open(file);
        store.setInt("opener", 7);
        store.close();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!waitsOnAFlock(opener)) {
        ASSERT_FALSE(fs::exists(file)) << "a store was made while the damage was being moved aside";
        ASSERT_EQ(waitpid(opener, nullptr, WNOHANG), 0) << "the opener did not wait for the recovery";
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the opener never came to the lock";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(fs::exists(file));
    recovery.reset();
    ASSERT_EQ(exitCodeOf(opener), 0);
    PrefStore reader;
    reader.open(file);
    EXPECT_EQ(reader.getInt("opener"), 7);
    reader.close();
    EXPECT_EQ(aside, file.string() + ".damaged-1");
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-2"));
}

} // namespace
} // namespace lr
