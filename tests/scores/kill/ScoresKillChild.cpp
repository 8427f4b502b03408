// The child of the kill test: adds the kill test's entries to the hall of
// fame in the folder it is given. SIGUSR1 (ignored unless a tracer watches)
// marks the start and the end of that work, so that the test can count its
// steps and kill it between any two of them.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "KillTestEntries.h"
#include "TScores.h"

namespace {

class SilentMessages : public zelvik::ScoresMessages {
public:
    void ShowMessage(zelvik::MessageKind, const std::string& text) override
    {
        std::fprintf(stderr, "scores_kill_child: unexpected message: %s\n", text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scores_kill_child FOLDER\n");
        return 2;
    }
    std::signal(SIGUSR1, SIG_IGN);
    SilentMessages messages;
    zelvik::TScores scores(messages);
    if (!scores.Init(std::filesystem::path(argv[1]) / "Zelvik.dat", 10) || !scores.Verify()) {
        return 3;
    }
    std::raise(SIGUSR1);
    for (const auto& entry : zelvik::test::KillTestEntries) {
        scores.AddEntry(entry.Name, entry.Quote, entry.Score, entry.Level);
    }
    std::raise(SIGUSR1);
    return 0;
}
