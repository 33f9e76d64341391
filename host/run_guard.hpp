// The lock of a run's outputs, its private folder and the signals that must
// undo both: what keeps two runs of one stem apart and a stopped run from
// leaving anything behind.
//
// Two runs writing the same outputs would mix them: for the whole run the
// host holds an exclusive lock on a lock file beside them (<stem>.lock), and
// a second run of the same stem waits until the first has ended. The host
// removes only a lock file it made or an empty one it took over; a
// <stem>.lock that holds data or is not a regular file is someone else's,
// and the run stops before touching anything. Holding the lock, a run
// removes what a killed run of the same stem left beside the outputs, but
// for a previous output's last copy, which the user copies back by hand.
//
// SIGINT, SIGTERM and SIGHUP remove the private folder and the lock and end
// the run with 128 + the signal number. The engine runs in the host's one
// thread, so the handler only unlinks names laid out beforehand in fixed
// buffers: Guard_Names fills them once the paths are known, before the
// handler is installed.
#pragma once

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarn_host {

// NAMES.DAT, .rpt, .plt, .log, the log rewritten, and the links that keep
// the previous .rpt, .plt and .log while the new ones move into place.
constexpr int kRunFolderFiles = 8;

// The empty file by which a run sees that the outputs' folder takes new
// files is named as its private folder with this after it (and a number
// between, when that name is taken).
inline constexpr const char* kProbeSuffix = ".probe";

// Lays out the names the handler may have to remove: the lock file, the
// private folder and the names of what the run may leave in it.
void Guard_Names(const std::filesystem::path& lock, const std::filesystem::path& folder,
                 const std::string (&files)[kRunFolderFiles]);

// SIGINT, SIGTERM and SIGHUP remove the private folder and the lock and end
// the run with 128 + the signal number; one ignored when the host started
// stays ignored.
void Catch_Signals();

// From now on the caught signals are ignored, and one held back is dropped:
// once its outputs are in place the run has ended, and its status stands.
void Ignore_Signals();

// Holds the caught signals back for its lifetime: what is done meanwhile is
// done whole, and a signal that came is acted on afterwards.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

enum class LockResult { Held, Foreign, Failed };

// A <stem>.lock that exists and holds data or is not a regular file: someone
// else's, to be left alone.
bool Lock_Is_Foreign();
// Takes the lock file: made here, or an empty one left by an earlier run,
// waiting while another run holds it. On failure `failed` is the errno of
// what failed, and a lock file made here is gone again.
LockResult Acquire_Lock(int& failed);
// True while <stem>.lock is still the file this run locked: someone who
// removed it let another run of the stem start meanwhile.
bool Lock_Still_Named();
// Gives the lock up, removing the lock file when it is still the one held.
void Drop_Lock();
// The message and status of a foreign lock.
int Refuse_Foreign_Lock();

// A previous output kept in the private folder while the new ones move:
// its name there and the output's name beside the input.
struct KeptName {
    std::string kept;
    std::string output;
};

// A folder an earlier run left holding previous outputs it did not put
// back: the folder's name and those outputs' names in it.
struct LeftFolder {
    std::string name;
    std::vector<std::string> kept;
};

// Removes what killed runs of this stem left in `dir`: folders named
// `prefix` + digits, and in them only the names in `inner`; empty probe
// files named `prefix` + digits + kProbeSuffix, or with "." + digits before
// kProbeSuffix. A folder holding a previous
// output (`kept`) that is no longer the file beside the input, its last
// copy, is left whole and returned.
std::vector<LeftFolder> Remove_Stale_Folders(const std::filesystem::path& dir, const std::string& prefix,
                                             const std::vector<std::string>& inner,
                                             const std::vector<KeptName>& kept);
// Makes the private folder, holds it open and makes it the current folder:
// from then on the run's files in it are reached through the folder this run
// made, whatever its name comes to lead to. 0, or the errno of the failure.
int Make_Run_Folder();
// True while the private folder's name still leads to the folder this run
// made: false once it was removed, or renamed and another made in its place.
bool Run_Folder_Still_Named();
// Removes the files a run writes in the private folder, and the folder
// while its name still leads to it.
void Drop_Run_Folder();
// Lets the private folder go as it is, with what it holds: a previous
// output that could not be put back is there.
void Keep_Run_Folder();

} // namespace quarn_host
