// Navigation meshes built ahead of time: a packed mesh loads as the mesh
// that was built, a key names exactly the geometry and walker it was built
// for, and a damaged bake file is refused piece by piece, never loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/nav/NavBake.h"
#include "platform/nav/NavMesh.h"
#include "support/TempFolderPath.h"

namespace {
const Quaternion kLevel{1, 0, 0, 0};
// The tests share this walker: Build and Key take all of it, Load only its height.
NavAgent Walker() { return NavAgent{0.28f, 1.75f, 0.25f, 45.0f}; }

// A floor with a wall across it, open at one end: paths bend round it.
NavGeometry Room() {
  NavGeometry g;
  g.AddBox({0, -0.1f, 0}, kLevel, {6, 0.1f, 6});
  // AddBox takes a centre and half sizes, so the wall runs from z = -1.5 - 4.5 = -6 to z = 3 and
  // leaves the way open from 3 to 6.
  g.AddBox({0, 1.25f, -1.5f}, kLevel, {0.1f, 1.25f, 4.5f});
  return g;
}

// Fills the caller's mesh and hands back the same one. EXPECT is used because gtest's ASSERT needs
// a function that returns void.
NavMesh& BuiltFor(NavMesh& mesh, const NavGeometry& g) {
  std::string error;
  EXPECT_TRUE(mesh.Build(g, Walker(), error)) << error;
  return mesh;
}
}  // namespace

TEST(NavBake, APackedMeshLoadsAsTheMeshThatWasBuilt) {
  NavMesh built;
  BuiltFor(built, Room());
  ASSERT_FALSE(built.Packed().empty());
  NavMesh loaded;
  std::string error;
  ASSERT_TRUE(loaded.Load(built.Packed(), Walker().height, error)) << error;
  EXPECT_EQ(loaded.Packed(), built.Packed());
  EXPECT_EQ(loaded.PolygonCount(), built.PolygonCount());
  // The straight line between each pair meets the wall, so each path has to bend and there are
  // corners to compare.
  const Vector3 ends[][2] = {{{-4, 0, 0}, {4, 0, 0}}, {{-4, 0, -5}, {4, 0, -5}}, {{5, 0, 5}, {-5, 0, -5}}};
  for (const auto& e : ends) {
    const auto a = built.FindPath(e[0], e[1]);
    const auto b = loaded.FindPath(e[0], e[1]);
    ASSERT_FALSE(a.empty());
    // Has to stop the test when the lengths differ, as the loop below indexes both paths by the
    // size of the first.
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance: the same packed bytes must give the same path.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "corner " << i;
  }
}

TEST(NavBake, WhatIsNoPackedMeshIsRefused) {
  NavMesh built;
  BuiltFor(built, Room());
  std::vector<unsigned char> shorter = built.Packed();
  shorter.resize(shorter.size() - 4);
  std::vector<unsigned char> wrongMagic = built.Packed();
  // Flipping all the bits changes the byte whatever it was, while the length stays right.
  wrongMagic[0] ^= 0xff;
  const std::vector<std::vector<unsigned char>> cases = {{}, {1, 2, 3}, shorter, wrongMagic};
  for (const auto& packed : cases) {
    NavMesh mesh;
    std::string error;
    EXPECT_FALSE(mesh.Load(packed, Walker().height, error)) << packed.size() << " bytes";
    EXPECT_FALSE(error.empty());
    // After a refusal the mesh counts as not built, and asking it for a path gives an empty one.
    EXPECT_FALSE(mesh.Built());
    EXPECT_TRUE(mesh.FindPath({-4, 0, 0}, {4, 0, 0}).empty());
  }
}

// Equal input gives an equal key, and a change of a thousandth in one place is enough for another.
// If such a change were missed, a stale mesh would be taken for the present geometry.
TEST(NavBake, AKeyNamesExactlyTheGeometryAndWalker) {
  const std::string key = NavBake::Key(Room(), Walker());
  EXPECT_EQ(NavBake::Key(Room(), Walker()), key);
  NavGeometry moved = Room();
  moved.vertices[0] += 0.001f;
  NavGeometry more = Room();
  more.AddBox({3, 0.5f, 3}, kLevel, {0.5f, 0.5f, 0.5f});
  NavAgent wider = Walker();
  wider.radius += 0.01f;
  // The other calls leave the settings out and get the defaults; here the cell size alone differs.
  NavBuildSettings finer;
  finer.cellSize = 0.05f;
  EXPECT_NE(NavBake::Key(moved, Walker()), key);
  EXPECT_NE(NavBake::Key(more, Walker()), key);
  EXPECT_NE(NavBake::Key(Room(), wider), key);
  EXPECT_NE(NavBake::Key(Room(), Walker(), finer), key);
}

TEST(NavBake, AFileWrittenIsReadBackAndDamageIsLeftOut) {
  NavMesh a, b;
  BuiltFor(a, Room());
  NavGeometry open;
  open.AddBox({0, -0.1f, 0}, kLevel, {6, 0.1f, 6});
  BuiltFor(b, open);
  NavBake bake;
  bake.Put("room", a.Packed());
  bake.Put("open", b.Packed());
  const std::filesystem::path dir = TempFolderPath("busyhouse-navbake");
  const std::string file = (dir / "meshes.json").string();
  // The stream is a temporary, so the file is written out and closed by the end of this statement,
  // before Read opens it.
  std::ofstream(file) << bake.Text("test");

  NavBake read;
  std::string error;
  ASSERT_TRUE(read.Read(file, error)) << error;
  ASSERT_EQ(read.size(), 2u);
  ASSERT_TRUE(read.Find("room"));
  EXPECT_EQ(*read.Find("room"), a.Packed());
  EXPECT_EQ(*read.Find("open"), b.Packed());
  EXPECT_FALSE(read.Find("elsewhere"));
  EXPECT_EQ(read.Text("test"), bake.Text("test"));

  // One entry damaged in each way: only that one is left out, and named.
  auto doc = nlohmann::json::parse(bake.Text("test"));
  const std::string data = doc["meshes"]["room"]["data"];
  struct Case {
    const char* what;
    nlohmann::json room;
  };
  nlohmann::json flipped = doc["meshes"]["room"];
  // Puts in a letter that is sure to differ from the one there. The text remains valid base64 of
  // the same length, so decoding alone would not notice the change.
  flipped["data"] = std::string(data).replace(100, 1, data[100] == 'A' ? "B" : "A");
  nlohmann::json cut = doc["meshes"]["room"];
  // Four characters are one whole base64 group, so what is left still decodes, only to fewer
  // bytes.
  cut["data"] = data.substr(0, data.size() - 4);
  nlohmann::json notBase64 = doc["meshes"]["room"];
  notBase64["data"] = "!!!!" + data.substr(4);
  nlohmann::json noCheck = doc["meshes"]["room"];
  // An entry without its check is left out too, not loaded unchecked.
  noCheck.erase("check");
  const Case cases[] = {{"a changed byte", flipped}, {"a cut end", cut}, {"no base64", notBase64},
                        {"no check", noCheck}, {"not an object", 3}};
  for (const Case& c : cases) {
    doc["meshes"]["room"] = c.room;
    std::ofstream(file, std::ios::trunc) << doc.dump();
    NavBake damaged;
    std::vector<std::string> skipped;
    // Read still succeeds: a damaged entry costs only itself, and "open" beside it stays usable.
    ASSERT_TRUE(damaged.Read(file, error, &skipped)) << c.what;
    EXPECT_FALSE(damaged.Find("room")) << c.what;
    EXPECT_TRUE(damaged.Find("open")) << c.what;
    ASSERT_EQ(skipped.size(), 1u) << c.what;
    EXPECT_NE(skipped[0].find("/meshes/room"), std::string::npos) << skipped[0];
  }
  // Not a bake at all: refused with the file's name.
  for (const char* text : {"", "[1, 2]", "{\"meshes\": 3}", "{ broken"}) {
    std::ofstream(file, std::ios::trunc) << text;
    NavBake none;
    EXPECT_FALSE(none.Read(file, error)) << text;
    EXPECT_NE(error.find("meshes.json"), std::string::npos) << error;
    EXPECT_EQ(none.size(), 0u);
  }
  EXPECT_FALSE(NavBake().Read((dir / "missing.json").string(), error));
  std::filesystem::remove_all(dir);
}
