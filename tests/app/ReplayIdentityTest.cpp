// A replay names the build that recorded it: the build ID its linker stamped
// in this very program, read from the file's own note section (not a
// library's, which every build of the game would share).
#include "app/replay/ReplayIdentity.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// The build ID in the executable file's .note.gnu.build-id section; empty
// without one.
std::string BuildIdInFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < sizeof(Elf64_Ehdr)) return "";
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return "";
  const auto section = [&](int i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, file.data() + eh.e_shoff + static_cast<size_t>(i) * eh.e_shentsize, sizeof sh);
    return sh;
  };
  const Elf64_Shdr names = section(eh.e_shstrndx);
  for (int i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr sh = section(i);
    if (std::string(file.data() + names.sh_offset + sh.sh_name) != ".note.gnu.build-id") continue;
    Elf64_Nhdr note;
    std::memcpy(&note, file.data() + sh.sh_offset, sizeof note);
    const size_t desc = sh.sh_offset + sizeof note + ((note.n_namesz + 3) & ~3u);
    return file.substr(desc, note.n_descsz);
  }
  return "";
}

std::string Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes + '\0') h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

TEST(ReplayIdentity, TheBuildIsThisProgramsBuildId) {
  const std::string id = BuildIdInFile("/proc/self/exe");
  if (id.empty()) GTEST_SKIP() << "this test program was linked without a build ID";
  EXPECT_EQ(ReplayIdentity::Build(), Fnv1a(id));
}
}  // namespace
