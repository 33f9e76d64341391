// The three output files of a run: report (unit 6), plot file (unit 7) and
// runtime message file (unit 8). A write that does not end its line leaves
// the record pending and the next write continues it; End_Line ends the
// pending record, or writes an empty line when none is pending. Columns set
// by T are absolute within the record. Lines end in LF.
//
// A write, flush or close that fails (a full disk, a file size limit) marks
// the unit failed: what it buffered is dropped and nothing more is written
// to it, so the run goes on without retrying the file and the driver, which
// asks Write_Failed at the end, reports the file as incomplete.
//
// A unit can be muted (OutputUnit::Mute): while muted, what is written to it
// is dropped, and nothing of the unit changes, not its pending record, its
// count of non-finite reals nor its failure mark; a look at the p-y curves
// that must leave no trace runs so.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/fortran_format.hpp"

namespace quarn {

class OutputUnit {
public:
    OutputUnit() = default;
    OutputUnit(const OutputUnit&) = delete;
    OutputUnit& operator=(const OutputUnit&) = delete;
    ~OutputUnit() { Close(); }

    // While a Mute of the unit lives, writes to it are dropped. Mutes nest.
    class Mute {
    public:
        explicit Mute(OutputUnit& u) : u_(u) { ++u_.muted_; }
        ~Mute() { --u_.muted_; }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        OutputUnit& u_;
    };
    bool Muted() const { return muted_ > 0; }

    // Create or replace the file. False when it cannot be created.
    bool Open(const std::string& path);
    // Open the file for writing, creating it when missing, without touching
    // what it holds: a run opens all its outputs this way first, so that a
    // failure on one leaves the others as the last run left them.
    bool Create(const std::string& path);
    // Empty a file opened by Create. False when it cannot be emptied.
    bool Truncate();
    // Close a file opened by Create that is not to be written, removing it
    // when Create made it.
    void Abandon();
    // Flush a pending record as a last line, then close.
    void Close();
    bool Is_Open() const { return fp_ != nullptr; }

    // Hand what is buffered to the file. False once the unit has failed.
    bool Flush();
    // A write, flush or close of the file failed since it was opened. The
    // mark outlives Close; Open, Create and Clear_Write_Failure take it off.
    bool Write_Failed() const { return failed_; }
    // The file's name and the error of the first failure ("" and 0 when
    // none).
    const std::string& Failed_Path() const { return failed_path_; }
    int Failed_Errno() const { return failed_errno_; }
    void Clear_Write_Failure();

    // Comma or point as the separator of the reals written here.
    void Set_Decimal_Comma(bool comma) { dec_ = comma ? ',' : '.'; }
    char Decimal() const { return dec_; }

    // Discard everything written so far.
    void Rewind();

    // Append items to the pending record.
    void Put(const Edit& e);
    void Put(std::string_view s) { Put(A(s)); }
    void Put(const char* s) { Put(A(s)); }
    void Put(const std::string& s) { Put(A(s)); }
    template <class A1, class A2, class... Rest>
    void Put(const A1& a1, const A2& a2, const Rest&... rest) {
        Put(a1);
        Put(a2, rest...);
    }

    // End the pending record, or write an empty line when none is pending.
    void End_Line();

    // Put the items, then end the line.
    template <class... Items>
    void Line(const Items&... items) {
        if constexpr (sizeof...(Items) > 0) Put(items...);
        End_Line();
    }

    bool Pending() const { return pending_; }

    // Reals written since the file was opened (or rewound) that are not
    // finite numbers: they print as Infinity or NaN.
    int Non_Finite_Count() const { return non_finite_; }
    // A writer that spells such a value out as text counts it here.
    void Count_Non_Finite() {
        if (muted_ == 0) ++non_finite_;
    }
    // A real field rendered to text before it is written (left-adjusted,
    // say) is counted here when it is not finite, as Put counts its own.
    void Count_If_Non_Finite(const Edit& e);

private:
    void Place(std::string_view s);
    void Mark_Failed(int err);
    void Write_Record();

    std::FILE* fp_ = nullptr;
    std::string path_;
    bool created_ = false;  // Create made the file
    std::string rec_;
    std::string field_;  // a field written over the record after a tab back
    std::size_t pos_ = 0;
    bool pending_ = false;
    char dec_ = '.';
    int non_finite_ = 0;
    bool failed_ = false;       // a write, flush or close failed
    std::string failed_path_;   // the file that failed
    int failed_errno_ = 0;      // errno of the first failure
    int muted_ = 0;             // Mutes alive: writes are dropped while positive
};

// Units 6, 7 and 8 of the running call.
inline OutputUnit Unit6;
inline OutputUnit Unit7;
inline OutputUnit Unit8;

// The report, plot and message files all muted while it lives.
struct MutedOutputs {
    OutputUnit::Mute report{Unit6}, plot{Unit7}, messages{Unit8};
};

} // namespace quarn
