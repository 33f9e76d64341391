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
// removes what a killed run of the same stem left beside the outputs, and
// the folder in the temporary directory it names, but for a previous
// output's last copy, which the user copies back by hand: only what the
// folder's record proves that run's, never what a name others can give
// leads to.
//
// The private folder is one of this user's that nobody else may write in:
// files there are made and unlinked by name, and only then can no name be
// swapped for a link between two calls. Every file the host makes it makes
// new (O_EXCL, O_NOFOLLOW), and what it sets on one it sets through the
// open descriptor.
//
// SIGINT, SIGTERM and SIGHUP remove the private folder and the lock and end
// the run with 128 + the signal number. The engine runs in the host's one
// thread, so the handler only unlinks names laid out beforehand in fixed
// buffers: Guard_Names fills them once the paths are known, before the
// handler is installed.
//
// The outputs' folder is opened once, before anything in it is touched, and
// everything the run does there goes through that handle: a name above it
// that someone changes meanwhile (the folder renamed, a link put in its
// place) leads the run nowhere else. The private folder is held by its own
// handle from the moment it is found to be the folder made.
#pragma once

#include <signal.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarn_host {

// .rpt, .plt and .log, the links that keep the previous .rpt, .plt and .log
// while the new ones move into place, NAMES.DAT and the log rewritten,
// which earlier versions wrote there, and last the folder's record.
constexpr int kRunFolderFiles = 9;
// The private folder's record: a file only this user can have written there
// (the folder is one nobody else may write in), whose lines prove the folder
// made by a run of this user, of this stem, in this outputs' folder, and
// name the folder the engine runs in, so that a later run removes only what
// such a run left, never what a name someone else can give leads to.
inline constexpr const char* kRunRecord = "RUN.DAT";
// The input's copy and the three outputs, in the engine's folder.
constexpr int kEngineFiles = 4;

// A run's private folder is named "." + stem + ".quarn-" + seven hexadecimal
// digits drawn at random, and made anew under another draw while the name is
// taken: no folder an earlier run left (even one of the same pid, which every
// run in a pid namespace of its own has) can hold a run up. Seven digits, as
// many as the widest pid that named the folders of earlier runs, keep every
// path the host took before.
constexpr std::size_t kRunNameDigits = 7;

// The folder the engine runs in, in the temporary directory, is named
// ".quarn-", sixteen hexadecimal digits of its own draw and this: no name
// beside the outputs, which others may read, tells it beforehand.
inline constexpr const char* kEngineSuffix = ".engine";

// The empty file by which a run sees that the outputs' folder takes new
// files is named as a private folder of its own draw, with this after it.
inline constexpr const char* kProbeSuffix = ".probe";

// Opens the outputs' folder `dir` (following the links of its path, as the
// user named it) and holds it for the rest of the run: 0, or the errno.
int Open_Outputs_Folder(const std::filesystem::path& dir);
// The outputs' folder held open (O_PATH: for the *at calls and fstatfs).
int Outputs_Folder();
// The private folder held open once made, or -1.
int Run_Folder();

// Lays out the names the handler may have to remove: the lock file (by its
// name in the outputs' folder; `lock` whole is kept for messages) and the
// names of what the run may leave in its private folder.
void Guard_Names(const std::filesystem::path& lock, const std::string (&files)[kRunFolderFiles]);
// Lays out the names of the files the engine reads and writes in its folder
// (the input's copy, the report, the plot and the message file), for the
// handler and for the clean-up of what a killed run left.
void Guard_Engine_Names(const std::string (&files)[kEngineFiles]);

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

// The temporary directory: $TMPDIR when that is a full path, else /tmp.
std::string Temp_Path();
// Why the temporary directory cannot hold the folder the engine runs in
// (others may write in it, and without the sticky bit they could rename or
// remove what this user makes there), or empty.
std::string Temp_Refused();
// Why the outputs' folder cannot hold a private folder of this run's own,
// or empty: an empty file made there with mode 0600 (and removed again)
// shows as another user's or as writable by others, as on a file system
// that keeps no owners or modes of its own (an NTFS or FAT disk, a share
// mounted for a group), where every folder made would show so too.
std::string Modes_Refused(const std::string& prefix);

// Whether the output `output` (a name in the outputs' folder) can take the
// new file: empty, or why not. An existing name is judged by what it is,
// without opening it: a rename replaces a regular file or a symbolic link
// (dangling, or leading anywhere) and leaves what it led to alone, but
// cannot replace a folder. For a missing one the folder must take new
// files, which a probe shows: an empty file made and removed again under a
// name of the run's own (`prefix` + a draw + kProbeSuffix), never an
// output's, so that a kill between the two leaves no empty output that no
// run wrote (the next run of the stem removes a probe left so). `probed`
// keeps what the probe found.
std::string Output_Refused(const std::string& output, const std::string& prefix, std::optional<std::string>& probed);

// Removes what killed runs of this stem left in the outputs' folder: folders
// named as private folders after `prefix` (or, as earlier runs named them,
// `prefix` + digits), and in them only the names in `inner`; empty probe
// files of those names with kProbeSuffix after them (or "." + digits +
// kProbeSuffix). A folder that holds a previous output (`kept`) that is no
// longer the file beside the input, its last copy, and still one of the new
// outputs of its run (`unmoved`), which a failed put-back or a kill between
// the renames leaves there, is left whole and returned. Without an unmoved
// output the renames all went through: the set beside the input was whole
// and new, and the folder goes, with the folder in the temporary directory
// its record names. Only a folder its record proves a run's of this user's
// here is touched (one of this user's that nobody else may write in, its
// record this user's, naming it and this outputs' folder): any other is
// left alone and not returned.
std::vector<LeftFolder> Remove_Stale_Folders(const std::string& prefix, const std::vector<std::string>& inner,
                                             const std::vector<KeptName>& kept,
                                             const std::vector<std::string>& unmoved);

// What Make_Run_Folder returns when no folder it made could be held.
constexpr int kFolderNotHeld = -1;
// How many folders a run makes before it gives up.
constexpr int kFolderTries = 10;

// Makes the private folder in the outputs' folder under a name of its own
// (`made`) and holds it open: from then on the run's files in it are
// reached through the folder this run made, whatever its name comes to lead
// to. What is opened under the new name is held only when it is a folder
// that may be the one made, judged by fstat of the handle: owned by this
// user, writable by nobody else and empty. What cannot be opened or fails
// that (another user's folder put under the name in between, or one of this
// user's that others may write in) is left alone, never written in, and
// another folder is made, ten at most. The folder held gets its record
// (kRunRecord). 0, kFolderNotHeld, or the errno of the failure: of mkdir,
// of the record (`made` set), or of the open (`opening` set) when the
// system could not open a folder at all.
int Make_Run_Folder(const std::string& prefix, std::string& made, bool& opening);
// Makes the folder the engine runs in, its current folder, in the temporary
// directory, under a name of its own draw (`made`), which the private
// folder's record names: one that nobody else may write in, whatever the
// outputs' file system. It holds NAMES.DAT, and a folder "files" where the
// engine reads the host's copy of the input and writes its outputs, so that
// nothing the engine opens is anyone else's to put there. 0, kFolderNotHeld
// (the folder opened does not show as made: `why` says how, and it was
// removed again), or the errno of the failure (`opening` set when the open
// failed; EEXIST when every name drawn was taken).
int Make_Names_Folder(bool& opening, std::string& why, std::string& made);
// That folder held open, or -1.
int Names_Folder();
// The engine's folder in it ("files"), held open, or -1.
int Engine_Folder();
// True while the folder the engine ran in is still in the temporary
// directory under its name: false once it was removed (a clean-up of the
// temporary directory), or its name was given to another.
bool Engine_Folder_Still_Named();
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
