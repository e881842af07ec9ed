/*
 * Opens FreeType faces whose bytes are fetched with pread as FreeType asks for them, and shares
 * the faces across the process. streamedFontOpen() builds a stream around a StreamedFontSource,
 * and streamedFontRead() serves it, small reads through a 16 KB block. face() and openAhead() meet
 * in one map of futures: whoever adds the entry for a file and index opens the face and sets the
 * promise, and others wait on the future. The map's lock covers the lookup and not the opening, so
 * a slow font does not hold up lookups of others.
 */
#include "platform/render/StreamedFontFace.h"

#include "platform/foundation/Log.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Gfx {

namespace {

    // The file and the last block read from it: FreeType reads a few bytes at a time.
    struct StreamedFontSource {
        int descriptor { -1 };
        std::vector<unsigned char> block = std::vector<unsigned char>(16 * 1024);
        unsigned long blockStart { 0 };
        unsigned long blockLength { 0 };
    };

    unsigned long streamedFontRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        auto* source = static_cast<StreamedFontSource*>(stream->descriptor.pointer);
        if (count == 0)
            return offset <= stream->size ? 0 : 1; // a seek: 0 when it is inside the file
        // The whole range must lie in the block: with 16384 bytes held from 1000 on, 100 bytes at
        // 17300 end at 17400, past 17384, and are read anew.
        if (offset >= source->blockStart && offset + count <= source->blockStart + source->blockLength) {
            std::memcpy(buffer, source->block.data() + (offset - source->blockStart), count);
            return count;
        }
        // A read at least as large as the block goes straight to the caller's buffer; the block
        // keeps what it held.
        if (count >= source->block.size()) {
            ssize_t got = ::pread(source->descriptor, buffer, count, static_cast<off_t>(offset));
            return got > 0 ? static_cast<unsigned long>(got) : 0;
        }
        ssize_t got = ::pread(source->descriptor, source->block.data(), source->block.size(), static_cast<off_t>(offset));
        source->blockStart = offset;
        // Near the file's end the block is short. After a failed read its length is 0, which no
        // later read of a byte or more can match.
        source->blockLength = got > 0 ? static_cast<unsigned long>(got) : 0;
        unsigned long copied = std::min(count, source->blockLength);
        std::memcpy(buffer, source->block.data(), copied);
        return copied;
    }

    FT_Face streamedFontOpen(const std::filesystem::path& file, int index)
    {
        // Made once, at the first call; when that fails, the null stays and later opens return
        // null too.
        static FT_Library library = [] {
            FT_Library made = nullptr;
            return FT_Init_FreeType(&made) == 0 ? made : nullptr;
        }();
        // FreeType opens faces of one library one at a time.
        static std::mutex opening;
        std::lock_guard lock(opening);
        if (!library)
            return nullptr;
        int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status;
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size <= 0) {
            if (descriptor >= 0)
                ::close(descriptor);
            return nullptr;
        }
        // The source and the stream are on the heap because an open face keeps reading through
        // them after this function has returned.
        auto* source = new StreamedFontSource;
        source->descriptor = descriptor;
        auto* stream = new FT_StreamRec {};
        stream->descriptor.pointer = source;
        stream->size = static_cast<unsigned long>(status.st_size);
        stream->read = streamedFontRead;
        FT_Open_Args arguments {};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = stream;
        FT_Face face = nullptr;
        if (FT_Open_Face(library, &arguments, index, &face) != 0) {
            // FreeType does not close a stream it did not open.
            ::close(descriptor);
            delete source;
            delete stream;
            return nullptr;
        }
        return face;
    }

    // The faces by file and index: open, or being opened on a thread of their own.
    struct StreamedFontFaces {
        std::mutex lock;
        std::map<std::pair<std::string, int>, std::shared_future<FT_Face>> faces;

        static StreamedFontFaces& shared()
        {
            static auto* faces = new StreamedFontFaces; // lives as long as the process
            return *faces;
        }
    };

}

void* StreamedFontFace::face(const std::filesystem::path& file, int index)
{
    auto& shared = StreamedFontFaces::shared();
    auto key = std::make_pair(file.string(), index);
    std::shared_future<FT_Face> opened;
    std::promise<FT_Face> opening;
    {
        std::lock_guard lock(shared.lock);
        auto found = shared.faces.find(key);
        if (found == shared.faces.end())
            found = shared.faces.emplace(key, opening.get_future().share()).first;
        else
            opened = found->second;
    }
    // Valid only when the entry was there already; otherwise this call added it and has to open
    // the face itself.
    if (opened.valid())
        return opened.get();
    FT_Face face = streamedFontOpen(file, index);
    if (!face)
        Fnd::logWarning("font: cannot read " + file.string() + " as a face");
    // Set for a null face too: callers waiting on the future would otherwise never get an answer.
    // The entry stays, so later calls get the same null without another try.
    opening.set_value(face);
    return face;
}

void StreamedFontFace::openAhead(const std::filesystem::path& file, int index)
{
    auto& shared = StreamedFontFaces::shared();
    auto key = std::make_pair(file.string(), index);
    // Shared with the thread, which sets the promise after this function may have returned.
    auto opening = std::make_shared<std::promise<FT_Face>>();
    {
        std::lock_guard lock(shared.lock);
        // emplace() adds nothing for a key that is there, so a face already open or being opened
        // starts no thread.
        if (!shared.faces.emplace(key, opening->get_future().share()).second)
            return;
    }
    std::thread([file, index, opening] {
        // Beside the first frame: the main thread comes first where cores are short.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        FT_Face face = streamedFontOpen(file, index);
        if (!face)
            Fnd::logWarning("font: cannot read " + file.string() + " as a face");
        opening->set_value(face);
    }).detach();
}

// Looks for the entry only and does not wait on its future, so it returns while the face is still
// being opened.
bool StreamedFontFace::isKnown(const std::filesystem::path& file, int index)
{
    auto& shared = StreamedFontFaces::shared();
    std::lock_guard lock(shared.lock);
    return shared.faces.contains(std::make_pair(file.string(), index));
}

}
