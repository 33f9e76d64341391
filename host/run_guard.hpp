// The lock of a run's outputs, its private folder and the signals that must
// undo both: what keeps two runs of one stem apart and a stopped run from
// leaving anything behind.
//
// The engine runs in the host's one thread, so a signal handler may only
// unlink names laid out beforehand in fixed buffers: Guard_Names fills them
// once the paths are known, before the handler is installed.
#pragma once

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarn_host {

// NAMES.DAT, .rpt, .plt, .log and the log rewritten.
constexpr int kRunFolderFiles = 5;

// Lays out the names the handler may have to remove: the lock file, the
// private folder and what the run may leave in it.
void Guard_Names(const std::filesystem::path& lock, const std::filesystem::path& folder,
                 const std::filesystem::path (&files)[kRunFolderFiles]);

// SIGINT, SIGTERM and SIGHUP remove the private folder and the lock and end
// the run with 128 + the signal number; one ignored when the host started
// stays ignored.
void Catch_Signals();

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
// waiting while another run holds it.
LockResult Acquire_Lock();
// Gives the lock up, removing the lock file when it is still the one held.
void Drop_Lock();
// The message and status of a foreign lock.
int Refuse_Foreign_Lock();

// Removes what killed runs of this stem left in `dir`: folders named
// `prefix` + digits, and in them only the names in `inner`.
void Remove_Stale_Folders(const std::filesystem::path& dir, const std::string& prefix,
                          const std::vector<std::string>& inner);
// Makes the private folder; 0, or the errno of the failure.
int Make_Run_Folder();
// Removes the private folder and the files a run writes in it.
void Drop_Run_Folder();

} // namespace quarn_host
