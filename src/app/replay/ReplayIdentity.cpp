/*
 * Computes the hashes that tie a replay to a program, to its content and to the game's state at a
 * frame. They all run through one 64-bit FNV-1a accumulator, so the order and width of what is
 * added are part of the result, and changing either stops earlier recordings from matching. Build
 * and Content give the hash as hex text, StateDigest as a plain number.
 */
#include "app/replay/ReplayIdentity.h"

#if __has_include(<link.h>) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#define BH_HAS_BUILD_ID 1
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "level/GameManager.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
struct Fnv {
  uint64_t h = 14695981039346656037ull;
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // The closing null is hashed too, so "ab" then "c" differs from "a" then "bc".
  void Add(const std::string& s) { Add(s.data(), s.size() + 1); }
  // Hashes the value's bytes as they lie in memory: the width counts, and a type with padding
  // would bring in bytes that are not part of its value.
  template <typename T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  bool AddFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buf(1 << 16);
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      // A short last read puts the stream in a failed state, but gcount still tells what arrived,
      // so the tail is hashed before the loop ends: 70000 bytes go in as 65536 and then 4464.
      Add(buf.data(), static_cast<size_t>(in.gcount()));
    }
    return true;
  }
  std::string Hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
  }
};

#ifdef BH_HAS_BUILD_ID
// The bytes of the main program's GNU build ID note; empty without one.
std::string MainProgramBuildId() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        // The first object listed is the main program.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
          const unsigned char* end = at + ph.p_memsz;
          // Notes are padded to 4 bytes, or to 8 in a segment aligned so.
          const size_t pad = ph.p_align == 8 ? 7 : 3;
          // Rounds up to a multiple of pad + 1: with pad 3, a size of 5 becomes 8 and 4 stays 4.
          const auto aligned = [pad](size_t n) { return (n + pad) & ~pad; };
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            const unsigned char* desc = name + aligned(note->n_namesz);
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                note->n_descsz > 0) {
              static_cast<std::string*>(out)->assign(reinterpret_cast<const char*>(desc), note->n_descsz);
              return 1;
            }
            at = desc + aligned(note->n_descsz);
          }
        }
        // A nonzero result ends dl_iterate_phdr, so the libraries listed after the main program
        // are not searched even when it has no such note.
        return 1;
      },
      &id);
  return id;
}
#endif
}  // namespace

namespace ReplayIdentity {
std::string Build() {
  Fnv f;
#ifdef BH_HAS_BUILD_ID
  if (const std::string id = MainProgramBuildId(); !id.empty()) {
    f.Add(id);
    return f.Hex();
  }
#endif
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !f.AddFile(self)) return "unknown";
  return f.Hex();
}

std::string Content() {
  namespace fs = std::filesystem;
  const fs::path root = ContentPaths::Root();
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // The folder's listing order is the file system's: sort it.
  std::sort(files.begin(), files.end());
  Fnv f;
  for (const fs::path& p : files) {
    // The path within the folder, with forward slashes, keeps the hash independent of where the
    // content is installed, while renaming a file still changes it.
    f.Add(p.lexically_relative(root).generic_string());
    f.AddFile(p);
  }
  return f.Hex();
}

uint64_t StateDigest() { return StateDigest(Time::frameCount, Time::time); }

uint64_t StateDigest(long long frame, double time) {
  Fnv f;
  f.Add(Runtime::Get().scene().name);
  f.AddValue(frame);
  f.AddValue(time);
  f.AddValue(Time::fixedTime);
  f.AddValue(Time::timeScale);
  f.AddValue(GameManager::count);
  // An object too many or too few (a leak across scenes) shows at once.
  f.AddValue(Runtime::Get().scene().objectCount());
  f.AddValue(Runtime::Get().persistentScene().objectCount());
  GameObject* mother = nullptr;
  Runtime::Get().scene().Visit([&](GameObject& g) {
    if (g.tag == "Player") mother = &g;
    return !mother;
  });
  if (mother) {
    const Vector3 p = mother->transform().position();
    const Quaternion q = mother->transform().rotation();
    // Seven floats side by side, without padding. They are hashed bit for bit, so the smallest
    // drift in the pose changes the digest.
    const float pose[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    f.Add(pose, sizeof pose);
  }
  for (const auto& [key, value] : PlayerPrefs::values()) {
    f.Add(key);
    f.AddValue(value);
  }
  return f.h;
}
}  // namespace ReplayIdentity
