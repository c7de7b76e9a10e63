// Writes counter = 1, 2, 3, ... to the store at argv[1], each with a large text and a float of
// the same round, and prints "<n>\n" on stdout after each round's writes have returned.
// It runs until killed; the durability test kills it with SIGKILL at a moment of its choosing.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/prefs/pref_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_writer <store file>\n");
        return 2;
    }
    auto store = nudge::PrefStore::Open(argv[1]);
    if (store->InMemory()) return 3;
    for (int n = 1;; ++n) {
        // About a page of text per round, so the WAL grows through its checkpoints quickly.
        std::string blob = std::to_string(n) + ":" + std::string(3000, char('a' + n % 26));
        if (!store->SetInt("counter", n) || !store->SetString("blob", blob) || !store->SetFloat("half", float(n) / 2))
            return 4;
        std::string ack = std::to_string(n) + "\n";
        if (write(STDOUT_FILENO, ack.data(), ack.size()) != ssize_t(ack.size())) return 5;
    }
}
