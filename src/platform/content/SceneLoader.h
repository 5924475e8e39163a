#pragma once
// Builds scenes from their JSON files (content/scenes/NAME.json):
//
//   { "scene": "Menu",
//     "include": ["levels/level00.json", {"file": "levels/level01.json", "parent": "/Levels"}],
//     "templates": [ OBJECT, ... ],
//     "objects": [ OBJECT, ... ] }
//
// OBJECT: { "name", "tag", "active", "id", "position": [x,y,z] (local),
//           "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//           "template": "Name" (start from a template; "components" and
//           "children" given here are added to the template's),
//           "components": [ { "type": "Class", "enabled": true, FIELD: VALUE, ... } ],
//           "children": [ OBJECT, ... ] }
// Keys that start with "_" are comments. References name an object by path
// ("/House/Kitchen/Stove"), by id ("#stove"), or, inside a template, relative
// to the template's root ("./Lid"). Assets are named by their name.
// Every problem is reported with its file and JSON path; a problem in one
// object, component or field skips only that piece.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentIssue.h"

class Scene;

namespace SceneLoader {
// The scene of that name, or nullptr when its file is missing or malformed.
std::unique_ptr<Scene> Build(const std::string& sceneName, ContentIssues& issues);
std::unique_ptr<Scene> BuildFile(const std::string& path, const std::string& sceneName, ContentIssues& issues);
// Reads every asset file of content/assets (sounds, controllers, materials ...).
void LoadAssets(ContentIssues& issues);
// The asset files LoadAssets reads, in its order.
std::vector<std::string> AssetFiles();
// The same read as LoadAssets, a file a step (a start that yields between
// files runs them one at a time, in order); the last step also checks the
// names one description gives of another.
std::vector<std::function<void(ContentIssues&)>> AssetFileReads();
// Makes the runtime load scenes through this loader (errors are logged).
void InstallAsSceneBuilder();
}  // namespace SceneLoader
