#include <gtest/gtest.h>

#include <elf.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

namespace AppClientExecutableTests {

// The dynamic section's entries of an ELF64 file: tag to value.
std::map<std::int64_t, std::uint64_t> dynamicEntries(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header {};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    std::map<std::int64_t, std::uint64_t> entries;
    for (int i = 0; file && i < header.e_phnum; ++i) {
        Elf64_Phdr segment {};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
        file.read(reinterpret_cast<char*>(&segment), sizeof segment);
        if (segment.p_type != PT_DYNAMIC)
            continue;
        std::vector<Elf64_Dyn> dynamic(segment.p_filesz / sizeof(Elf64_Dyn));
        file.seekg(static_cast<std::streamoff>(segment.p_offset));
        file.read(reinterpret_cast<char*>(dynamic.data()), static_cast<std::streamsize>(dynamic.size() * sizeof(Elf64_Dyn)));
        for (const auto& entry : dynamic)
            entries[entry.d_tag] = entry.d_un.d_val;
    }
    return entries;
}

// The loader reads every relocation at each start and the pages stay resident: the client's
// relative relocations are packed.
TEST(ClientExecutable, PacksItsRelativeRelocations)
{
#if !ZENTHO_PACKED_RELOCS
    GTEST_SKIP() << "the linker cannot pack relocations";
#endif
    auto entries = dynamicEntries(ZENTHO_CLIENT_PROGRAM);
    ASSERT_TRUE(entries.contains(DT_NEEDED)) << ZENTHO_CLIENT_PROGRAM << " has no dynamic section";
    EXPECT_TRUE(entries.contains(DT_RELR));
    EXPECT_LT(entries[DT_RELASZ], 256u * 1024) << "relocations left unpacked";
}

}
