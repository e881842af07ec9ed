#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Fnd {

// Folds a stream of text that other programs write into the log: blank lines go, a line is passed
// on the first time it comes, and its repeats are only counted; when they end (none for `quiet`
// seconds, or at finish()) one line says how many more times it came. Lines that differ only in a
// process id ("(name:123)") or a time ("12:01:27.527", "[00012.345678]") count as the same. A line
// longer than LogText::maxLine is passed on when it passes the bound, cut there with
// LogText::cutMark; the rest of it is dropped.
class LineFolder {
public:
    using Output = std::function<void(std::string_view line)>;

    // Lines remembered at most; the one unseen longest is ended first.
    static constexpr std::size_t maxRemembered = 256;

    LineFolder(Output output, double quiet);

    // A piece of the stream at `now` (seconds of any steady clock); a line may end in a later
    // piece.
    void write(std::string_view text, double now);
    // Ends the repeats due by `now`; returns when the next ones are due, if any are remembered.
    std::optional<double> expire(double now);
    // Passes on a line not ended yet, ends every repeat and forgets every line.
    void finish();

    // The text by which repeats are told apart.
    static std::string key(std::string_view line);

private:
    struct Seen {
        std::string line;
        std::uint64_t order { 0 };
        double last { 0 };
        long repeats { 0 };
    };

    void take(std::string_view line, double now);
    void end(const Seen& seen);
    void endAll(std::optional<double> now);

    Output m_output;
    double m_quiet;
    std::string m_partial;
    // Whether the line under way was cut: its rest is dropped.
    bool m_cut { false };
    std::unordered_map<std::string, Seen> m_seen;
    std::uint64_t m_next { 0 };
};

}
