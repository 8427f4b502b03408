// A real child process adds entries to the hall of fame and is killed with
// SIGKILL between two of its system calls, at 100 points spread over its
// whole work: the file left behind is always one of the lists the work
// passes through and passes Verify, and the next run, meeting whatever the
// kill left beside it, does its work in full.
#include <algorithm>
#include <cstdio>
#include <set>

#include "KillTestEntries.h"
#include "ScoresFixture.h"

#if defined(__linux__) && defined(ZELVIK_SCORES_KILL_CHILD)
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace zelvik::test {
namespace {

#if defined(__linux__) && defined(ZELVIK_SCORES_KILL_CHILD)

// The bytes of the file before the first of the child's entries and after
// each of them, worked out in this process in a folder of its own.
std::vector<Bytes> ListsOfTheChildsWork(const std::filesystem::path& folder, const Bytes& start)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "Zelvik.dat", start);
    RecordingMessages quiet;
    TScores scores(quiet);
    EXPECT_TRUE(scores.Init(folder / "Zelvik.dat", 10));
    std::vector<Bytes> lists{start};
    for (const KillTestEntry& entry : KillTestEntries) {
        scores.AddEntry(entry.Name, entry.Quote, entry.Score, entry.Level);
        lists.push_back(ReadBytes(folder / "Zelvik.dat"));
    }
    return lists;
}

constexpr int ChildCannotBeTraced = 126;

// The child program, started on a folder. Traced, it runs freely to its
// start mark and then one system-call stop at a time.
class Child {
public:
    enum class Stop { SystemCall, Mark, Ended };

    Child(const std::filesystem::path& folder, bool traced)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
                ::_exit(ChildCannotBeTraced);
            }
            ::execl(ZELVIK_SCORES_KILL_CHILD, ZELVIK_SCORES_KILL_CHILD, folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    ~Child()
    {
        if (pid_ > 0 && !reaped_) {
            Kill();
        }
    }

    // The stop after exec, then on to the start mark.
    bool RunToStart()
    {
        if (!Wait() || !WIFSTOPPED(status_)) {
            return false;
        }
        ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        return Resume(PTRACE_CONT) == Stop::Mark;
    }

    // To the next entry to or exit from a system call, or the end mark.
    Stop Step() { return Resume(PTRACE_SYSCALL); }

    void Kill()
    {
        ::kill(pid_, SIGKILL);
        Wait();
    }

    // Lets the child run to its end; true when it exits with 0.
    bool Finish(bool traced)
    {
        if (traced) {
            ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
        }
        return Wait() && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

    bool CouldNotBeTraced() const
    {
        return reaped_ && WIFEXITED(status_) && WEXITSTATUS(status_) == ChildCannotBeTraced;
    }

private:
    bool Wait()
    {
        if (::waitpid(pid_, &status_, 0) != pid_) {
            return false;
        }
        reaped_ = WIFEXITED(status_) || WIFSIGNALED(status_);
        return true;
    }

    Stop Resume(enum __ptrace_request request)
    {
        int signal = 0;
        for (;;) {
            ::ptrace(request, pid_, nullptr, signal);
            if (!Wait() || reaped_) {
                return Stop::Ended;
            }
            const int stop = WSTOPSIG(status_);
            if (stop == (SIGTRAP | 0x80)) {
                return Stop::SystemCall;
            }
            if (stop == SIGUSR1) {
                return Stop::Mark;
            }
            signal = stop;  // not ours: deliver it
        }
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};

using TScoresKillTest = ScoresTest;

TEST_F(TScoresKillTest, KilledAtAnyStepOfAddEntryTheFileIsTheOldOrTheNewListAndPassesVerify)
{
    const Bytes defaults = DefaultFileBytes();
    const std::vector<Bytes> lists = ListsOfTheChildsWork(Dir / "expected", defaults);
    const std::filesystem::path work = Dir / "work";
    const std::filesystem::path file = work / "Zelvik.dat";
    const std::filesystem::path stale = work / "Zelvik.new";
    std::filesystem::create_directories(work);

    // How many stops the whole work takes.
    WriteBytes(file, defaults);
    int steps = 0;
    {
        Child child(work, true);
        if (!child.RunToStart()) {
            if (child.CouldNotBeTraced()) {
                GTEST_SKIP() << "this system does not let a process be traced";
            }
            FAIL() << "the child did not reach its start";
        }
        while (child.Step() == Child::Stop::SystemCall) {
            ++steps;
        }
        ASSERT_TRUE(child.Finish(true));
    }
    ASSERT_EQ(ReadBytes(file), lists.back());
    ASSERT_GE(steps, 100);

    int kills = 0;
    int staleLeft = 0;
    std::size_t reached = 0;
    std::set<std::size_t> seen;
    for (int point = 0; point < 100; ++point) {
        const int killAt = point * steps / 100;
        SCOPED_TRACE("killed at stop " + std::to_string(killAt) + " of " + std::to_string(steps));
        WriteBytes(file, defaults);
        {
            Child child(work, true);
            ASSERT_TRUE(child.RunToStart());
            int stop = 0;
            while (stop < killAt && child.Step() == Child::Stop::SystemCall) {
                ++stop;
            }
            ASSERT_EQ(stop, killAt) << "the work ended early";
            child.Kill();
        }
        ++kills;

        const Bytes left = ReadBytes(file);
        const auto found = std::find(lists.begin(), lists.end(), left);
        ASSERT_NE(found, lists.end()) << "the file is none of the lists";
        const auto index = static_cast<std::size_t>(found - lists.begin());
        EXPECT_GE(index, reached) << "a later kill found an older list";
        reached = std::max(reached, index);
        seen.insert(index);
        {
            RecordingMessages messages;
            TScores scores(messages);
            ASSERT_TRUE(scores.Init(file, 10));
            EXPECT_TRUE(scores.Verify());
            EXPECT_TRUE(messages.Shown.empty());
        }

        // The next run meets the file and any Zelvik.new the kill left.
        staleLeft += std::filesystem::exists(stale) ? 1 : 0;
        const Bytes afterNextRun = ListsOfTheChildsWork(Dir / "next", left).back();
        Child next(work, false);
        ASSERT_TRUE(next.Finish(false));
        EXPECT_EQ(ReadBytes(file), afterNextRun);
        EXPECT_FALSE(std::filesystem::exists(stale));
    }
    // Every list but the last was met as the old one of some kill.
    EXPECT_GE(seen.size(), lists.size() - 1);
    std::printf("[ figures  ] %d kills over %d stops of %zu entries added; %zu lists met; %d left a stale Zelvik.new\n",
                kills, steps, KillTestEntries.size(), seen.size(), staleLeft);
}

#else

TEST(TScoresKillTest, KilledAtAnyStepOfAddEntryTheFileIsTheOldOrTheNewListAndPassesVerify)
{
    GTEST_SKIP() << "the kill test traces a child process with Linux's ptrace";
}

#endif

}  // namespace
}  // namespace zelvik::test
